#include "inspector/InspectorSectionBox.h"

#include "inspector/InspectorWidgets.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

InspectorSectionBox::InspectorSectionBox(const QString& title, int spacing, QWidget* trailing, QWidget* parent)
    : QWidget(parent), m_title(title), m_body(new QWidget(this))
{
    auto* header = new QHBoxLayout;
    header->setSpacing(6);
    auto* symbol = new QLabel(this);
    const int side = SystemFonts::symbolBox(13);
    symbol->setPixmap(SymbolImages::pixmap(QStringLiteral("slider.horizontal.3"), QSize(side, side),
                                           palette().color(QPalette::WindowText), devicePixelRatioF()));
    header->addWidget(symbol);
    header->addWidget(InspectorWidgets::label(title, SystemFonts::headline(), false, this));
    header->addStretch(1);
    if (trailing)
        header->addWidget(trailing);

    m_content = new QVBoxLayout(m_body);
    m_content->setContentsMargins(8, 8, 8, 8);
    m_content->setSpacing(spacing);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addLayout(header);
    layout->addWidget(m_body);
}

void InspectorSectionBox::addSection(QWidget* section)
{
    m_content->addWidget(section);
}

void InspectorSectionBox::paintEvent(QPaintEvent* event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor text = palette().color(QPalette::WindowText);
    painter.setPen(SemanticColors::separator(palette()));
    painter.setBrush(SemanticColors::withOpacity(text, 0.04));
    painter.drawRoundedRect(QRectF(m_body->geometry()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}
