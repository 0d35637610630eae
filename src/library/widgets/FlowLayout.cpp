#include "library/widgets/FlowLayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

FlowLayout::FlowLayout(double spacing, QWidget* parent)
    : QLayout(parent), m_spacing(spacing)
{
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout()
{
    qDeleteAll(m_items);
}

FlowLayout::Arrangement FlowLayout::arrange(double widthLimit, const QList<QSizeF>& sizes, double spacing)
{
    Arrangement result;
    double x = 0;
    double y = 0;
    double rowHeight = 0;
    for (const QSizeF& size : sizes) {
        if (x > 0 && x + size.width() > widthLimit) {
            x = 0;
            y += rowHeight + spacing;
            rowHeight = 0;
        }
        result.frames.append(QRectF(QPointF(x, y), size));
        rowHeight = std::max(rowHeight, size.height());
        x += size.width() + spacing;
    }
    result.size = QSizeF(widthLimit, y + rowHeight);
    return result;
}

FlowLayout::Arrangement FlowLayout::arrangeItems(double widthLimit) const
{
    QList<QSizeF> sizes;
    sizes.reserve(m_items.size());
    for (const QLayoutItem* item : m_items)
        sizes.append(item->sizeHint());
    return arrange(widthLimit, sizes, m_spacing);
}

void FlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* FlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int FlowLayout::count() const
{
    return int(m_items.size());
}

QSize FlowLayout::sizeHint() const
{
    return arrangeItems(unspecifiedWidth).size.toSize();
}

QSize FlowLayout::minimumSize() const
{
    // As narrow as the widest item, so that a scroll area can shrink it to one per row.
    int widest = 0;
    for (const QLayoutItem* item : m_items)
        widest = std::max(widest, item->sizeHint().width());
    return QSize(widest, 0);
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return int(std::ceil(arrangeItems(width).size.height()));
}

void FlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    const Arrangement arrangement = arrangeItems(rect.width());
    for (qsizetype i = 0; i < m_items.size(); ++i)
        m_items[i]->setGeometry(arrangement.frames[i].translated(rect.topLeft()).toRect());
}
