#include "app/navigation/CompressibleWrapLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The tallest of the children from `first` on, `count` of them; 0 for none.
double rowHeight(const QList<QSizeF>& sizes, qsizetype first, qsizetype count)
{
    double height = 0;
    for (qsizetype index = first; index < first + count && index < sizes.size(); ++index)
        height = std::max(height, sizes[index].height());
    return height;
}

// Widths and places far beyond any screen, or not numbers at all, come from settings nobody
// meant; they are held to what a widget can take.
int pixels(double value)
{
    constexpr double limit = 1 << 24;
    return std::isfinite(value) ? int(std::lround(std::clamp(value, -limit, limit))) : 0;
}

QRect pixelRect(const QRectF& frame)
{
    return QRect(pixels(frame.x()), pixels(frame.y()), pixels(frame.width()), pixels(frame.height()));
}

} // namespace

CompressibleWrapLayout::CompressibleWrapLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
}

CompressibleWrapLayout::~CompressibleWrapLayout()
{
    qDeleteAll(m_items);
}

CompressibleWrapLayout::Compression CompressibleWrapLayout::compressToFit(const QList<double>& widths, double available,
                                                                          double spacing, double minItemWidth)
{
    if (widths.isEmpty())
        return {};
    const double totalSpacing = spacing * double(widths.size() - 1);
    const double natural = std::accumulate(widths.begin(), widths.end(), 0.0);
    if (available >= totalSpacing + natural)
        return {widths, true};

    double floorFactor = 0;
    for (const double width : widths)
        floorFactor = std::max(floorFactor, width > 0 ? minItemWidth / width : 0.0);
    const double common = natural >= 1 ? (available - totalSpacing) / natural : available - totalSpacing;
    const double factor = common <= floorFactor ? floorFactor : common;
    Compression result;
    result.widths.reserve(widths.size());
    double compressed = 0;
    for (const double width : widths) {
        result.widths << std::max(minItemWidth, width * factor);
        compressed += result.widths.last();
    }
    result.fits = available + fitTolerance >= totalSpacing + compressed;
    return result;
}

QList<int> CompressibleWrapLayout::packRows(int count, double available, double spacing, double minItemWidth)
{
    QList<int> rows;
    double rowWidth = 0;
    for (int index = 0; index < count; ++index) {
        if (!rows.isEmpty() && rowWidth + spacing + minItemWidth <= available) {
            ++rows.last();
            rowWidth += spacing + minItemWidth;
        } else {
            rows << 1;
            rowWidth = minItemWidth;
        }
    }
    return rows;
}

CompressibleWrapLayout::Arrangement CompressibleWrapLayout::arrange(const QList<QSizeF>& naturalSizes,
                                                                    std::optional<double> available,
                                                                    const Parameters& parameters)
{
    const double width = available.value_or(unspecifiedWidth);
    const double spacing = parameters.interItemSpacing;
    const double minimum = parameters.minItemWidth;
    QList<double> widths;
    widths.reserve(naturalSizes.size());
    for (const QSizeF& size : naturalSizes)
        widths << size.width();

    Arrangement result;
    result.frames.reserve(naturalSizes.size());
    const Compression compression = compressToFit(widths, width, spacing, minimum);
    if (compression.fits) {
        const double height = rowHeight(naturalSizes, 0, naturalSizes.size());
        double x = 0;
        for (const double compressed : compression.widths) {
            result.frames << QRectF(x, 0, compressed, height);
            x += compressed + spacing;
        }
        result.size = QSizeF(width, height);
        return result;
    }

    const QList<int> rows = packRows(int(naturalSizes.size()), width, spacing, minimum);
    double y = 0;
    qsizetype first = 0;
    for (qsizetype row = 0; row < rows.size(); ++row) {
        const int count = rows[row];
        const double height = rowHeight(naturalSizes, first, count);
        double gap = spacing;
        if (parameters.justified && row + 1 < rows.size() && count > 1) {
            const double used = count * minimum + (count - 1) * spacing;
            gap += std::max(0.0, width - used) / (count - 1);
        }
        double x = 0;
        for (int index = 0; index < count; ++index) {
            result.frames << QRectF(x, y, minimum, height);
            x += minimum + gap;
        }
        y += height + (row + 1 < rows.size() ? parameters.rowSpacing : 0);
        first += count;
    }
    result.size = QSizeF(width, y);
    return result;
}

void CompressibleWrapLayout::setParameters(const Parameters& parameters)
{
    m_parameters = parameters;
    invalidate();
}

void CompressibleWrapLayout::addItem(QLayoutItem* item)
{
    m_items << item;
    invalidate();
}

QLayoutItem* CompressibleWrapLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* CompressibleWrapLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    QLayoutItem* item = m_items.takeAt(index);
    invalidate();
    return item;
}

int CompressibleWrapLayout::count() const
{
    return int(m_items.size());
}

Qt::Orientations CompressibleWrapLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool CompressibleWrapLayout::hasHeightForWidth() const
{
    return true;
}

int CompressibleWrapLayout::heightForWidth(int width) const
{
    return pixels(arrange(naturalSizes(), width, m_parameters).size.height());
}

QSize CompressibleWrapLayout::sizeHint() const
{
    const QSizeF size = arrange(naturalSizes(), std::nullopt, m_parameters).size;
    return QSize(pixels(size.width()), pixels(size.height()));
}

// The layout takes whatever width it is given: rows that do not fit wrap.
QSize CompressibleWrapLayout::minimumSize() const
{
    return QSize(0, heightForWidth(0));
}

void CompressibleWrapLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arrange(naturalSizes(), rect.width(), m_parameters);
    for (qsizetype index = 0; index < m_items.size(); ++index)
        m_items[index]->setGeometry(pixelRect(arrangement.frames[index].translated(rect.topLeft())));
}

void CompressibleWrapLayout::invalidate()
{
    m_measured = false;
    QLayout::invalidate();
}

// Measured once for every change of the children, and shared by the size queries and the
// placement.
const QList<QSizeF>& CompressibleWrapLayout::naturalSizes() const
{
    if (!m_measured || m_naturalSizes.size() != m_items.size()) {
        m_naturalSizes.clear();
        for (const QLayoutItem* item : m_items)
            m_naturalSizes << QSizeF(item->sizeHint());
        m_measured = true;
    }
    return m_naturalSizes;
}
