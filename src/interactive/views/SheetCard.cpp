#include "interactive/views/SheetCard.h"

#include "model/widgets/SemanticColors.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {

class Card final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(palette().color(QPalette::Window));
        painter.setPen(QPen(SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.25), 1));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    }
};

} // namespace

SheetCard::SheetCard(QWidget* sheet, QWidget* parent) : QWidget(parent), m_sheet(sheet)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(16, 16, 16, 16);
    m_card = new Card;
    auto* inner = new QVBoxLayout(m_card);
    inner->setContentsMargins(4, 4, 4, 4);
    inner->addWidget(sheet);
    auto* shadow = new QGraphicsDropShadowEffect(m_card);
    shadow->setBlurRadius(12);
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(0, 0, 0, 64));
    m_card->setGraphicsEffect(shadow);
    // As large as the sheet allows; a layout centres a widget held below the room it is given.
    m_card->setMaximumSize(sheet->maximumSize().boundedTo(QSize(QWIDGETSIZE_MAX - 8, QWIDGETSIZE_MAX - 8))
                           + QSize(8, 8));
    outer->addWidget(m_card);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
    raise();
    show();
}

bool SheetCard::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void SheetCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 89));
}

void SheetCard::mousePressEvent(QMouseEvent* event)
{
    event->accept();
}
