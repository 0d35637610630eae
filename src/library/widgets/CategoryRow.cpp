#include "library/widgets/CategoryRow.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int horizontalPadding = 12;
constexpr int verticalPadding = 8;
constexpr int nameSize = 11;

} // namespace

CategoryRow::CategoryRow(const QString& name, qsizetype count, bool selected, QWidget* parent)
    : QAbstractButton(parent), m_count(QString::number(count)), m_selected(selected)
{
    // A name is a panel's title, which a file may make megabytes long; the row shows its start.
    setText(VisibleText::of(name));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize CategoryRow::sizeHint() const
{
    const int height = QFontMetrics(SystemFonts::system(nameSize)).height();
    return {100, height + 2 * verticalPadding};
}

void CategoryRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_selected) {
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(shape, SemanticColors::accent(palette()));
    }
    const QRect inner = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
    const QFont countFont = SystemFonts::caption();
    const int countWidth = QFontMetrics(countFont).horizontalAdvance(m_count);

    painter.setFont(countFont);
    painter.setPen(m_selected ? SemanticColors::withOpacity(Qt::white, 0.8) : SemanticColors::secondaryLabel(palette()));
    painter.drawText(inner, Qt::AlignRight | Qt::AlignVCenter, m_count);

    const QFont nameFont = SystemFonts::system(nameSize);
    painter.setFont(nameFont);
    painter.setPen(m_selected ? QColor(Qt::white) : SemanticColors::primaryLabel(palette()));
    const QRect nameArea = inner.adjusted(0, 0, -(countWidth + 8), 0);
    painter.drawText(nameArea, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(nameFont).elidedText(text(), Qt::ElideRight, nameArea.width()));
}
