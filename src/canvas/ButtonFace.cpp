#include "canvas/ButtonFace.h"

#include "model/document/PanelButton.h"
#include "model/text/VisibleText.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr double outlineOpacity = 0.2;

QPainterPath roundedFrame(const QRectF& frame, double radius)
{
    QPainterPath path;
    path.addRoundedRect(frame, radius, radius);
    return path;
}

// Forced line breaks in the label become the separator the layout breaks at.
QString withLineSeparators(QString text)
{
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

QString chopTrailingBreaks(QString line)
{
    while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back() == QLatin1Char(' ')))
        line.chop(1);
    return line;
}

} // namespace

double ButtonFace::cornerRadius(const PanelButton& button, const QSizeF& size)
{
    double radius = defaultCornerRadius;
    if (button.cornerRadius() && std::isfinite(*button.cornerRadius()))
        radius = std::max(0.0, *button.cornerRadius());
    return std::min(radius, std::min(size.width(), size.height()) / 2);
}

QStringList ButtonFace::labelLines(const QString& label, const QFont& font, const QSizeF& size)
{
    if (label.isEmpty() || size.width() <= 0)
        return {};
    const QFontMetricsF metrics(font);
    const int fitting = int(std::clamp(std::floor(size.height() / metrics.lineSpacing()), 1.0, double(maxLines)));

    // Two lines show a few hundred characters at most: laying out more would only cost time.
    const QString text = withLineSeparators(VisibleText::of(label));
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    while (lines.size() < fitting) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(size.width());
        lines.append(line);
    }
    const bool textLeft = layout.createLine().isValid();
    layout.endLayout();

    QStringList result;
    for (const QTextLine& line : lines)
        result.append(chopTrailingBreaks(text.mid(line.textStart(), line.textLength())));
    if (textLeft && !lines.isEmpty()) {
        // The last line takes what follows it up to the next forced break, cut with "…".
        QString rest = text.mid(lines.last().textStart());
        const qsizetype lineBreak = rest.indexOf(QChar::LineSeparator);
        if (lineBreak >= 0)
            rest = chopTrailingBreaks(rest.left(lineBreak)) + QChar(0x2026);
        // Anything past the first screenful can never show; measuring it would only cost time.
        rest.truncate(qsizetype(size.width()) + 1000);
        result.last() = metrics.elidedText(rest, Qt::ElideRight, size.width());
    }
    return result;
}

void ButtonFace::paintLabelFace(QPainter& painter, const QRectF& frame, const QString& label, const QFont& font,
                                const QColor& fill, const QColor& textColor, double radius)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(roundedFrame(frame, radius));

    // The part that can show is compared, not the whole label: a paint on hover costs the same
    // for any label.
    const QString visible = VisibleText::of(label);
    if (visible != m_label || font != m_font || frame.size() != m_labelSize) {
        m_label = visible;
        m_font = font;
        m_labelSize = frame.size();
        m_lines = labelLines(visible, font, frame.size());
    }
    const double lineHeight = QFontMetricsF(font).lineSpacing();
    double top = frame.center().y() - lineHeight * m_lines.size() / 2;
    painter.setFont(font);
    painter.setPen(textColor);
    for (const QString& line : m_lines) {
        painter.drawText(QRectF(frame.left(), top, frame.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, line);
        top += lineHeight;
    }
    paintOutline(painter, frame, radius);
}

void ButtonFace::paintImageFace(QPainter& painter, const QRectF& frame, const QImage& image, double radius)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (frame.size() * ratio).toSize().boundedTo(QSize(4096, 4096));
    if (image.cacheKey() != m_imageKey || pixels != m_pixmapSize) {
        m_imageKey = image.cacheKey();
        m_pixmapSize = pixels;
        // Fills the frame keeping the picture's proportions; what overflows is cut off.
        const QImage scaled = image.scaled(pixels, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
        const QRect middle(QPoint((scaled.width() - pixels.width()) / 2, (scaled.height() - pixels.height()) / 2), pixels);
        m_pixmap = QPixmap::fromImage(scaled.copy(middle));
    }
    painter.save();
    painter.setClipPath(roundedFrame(frame, radius), Qt::IntersectClip);
    painter.drawPixmap(frame, m_pixmap, QRectF(m_pixmap.rect()));
    painter.restore();
    paintOutline(painter, frame, radius);
}

void ButtonFace::paintOutline(QPainter& painter, const QRectF& frame, double radius)
{
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgbF(0, 0, 0, outlineOpacity), 1));
    painter.drawPath(roundedFrame(frame, radius));
}
