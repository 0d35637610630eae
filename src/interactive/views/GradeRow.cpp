#include "interactive/views/GradeRow.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QPainter>

using namespace SemanticColors;

GradeRow::GradeRow(const QString& grade, const QString& description, bool showsValues, QWidget* parent)
    : SelectableButton(parent), m_grade(VisibleText::of(grade)), m_description(VisibleText::of(description)),
      m_showsValues(showsValues)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QString GradeRow::labelText() const
{
    if (!m_description.isEmpty())
        return m_description;
    return m_showsValues ? QStringLiteral("Grade ") + m_grade : QString();
}

QSize GradeRow::sizeHint() const
{
    return QSize(200, 26 + 16);
}

void GradeRow::paintEvent(QPaintEvent*)
{
    const QPalette& colors = palette();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setBrush(isSelected() ? withOpacity(accent(colors), 0.1) : withOpacity(secondaryLabel(colors), 0.05));
    painter.setPen(isSelected() ? QPen(accent(colors), 1) : QPen(withOpacity(secondaryLabel(colors), 0.2), 1));
    painter.drawRoundedRect(frame, 8, 8);

    int x = 12;
    const int middle = height() / 2;
    if (m_showsValues) {
        const QRect badge(x, middle - 13, std::max(26, painter.fontMetrics().horizontalAdvance(m_grade) + 10), 26);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isSelected() ? accent(colors) : withOpacity(secondaryLabel(colors), 0.15));
        painter.drawEllipse(badge);
        painter.setFont(SystemFonts::system(12, QFont::DemiBold));
        painter.setPen(isSelected() ? QColor(Qt::white) : primaryLabel(colors));
        painter.drawText(badge, Qt::AlignCenter, m_grade);
        x = badge.right() + 10;
    }
    const int checkWidth = isSelected() ? 22 : 0;
    painter.setFont(SystemFonts::system(13));
    painter.setPen(primaryLabel(colors));
    const QRect text(x, 0, width() - x - 12 - checkWidth, height());
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(labelText(), Qt::ElideRight, text.width()));
    if (isSelected()) {
        const QPixmap check = SymbolImages::pixmap(QStringLiteral("checkmark"), QSize(14, 14), accent(colors),
                                                   devicePixelRatioF());
        painter.drawPixmap(width() - 12 - 14, middle - 7, check);
    }
}
