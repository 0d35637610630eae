#include "inspector/CommandRow.h"

#include "inspector/MiddleElidedLabel.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

CommandRow::CommandRow(const QString& clearHelp, QWidget* parent)
    : QWidget(parent), m_symbol(new QLabel(this)), m_text(new MiddleElidedLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    m_text->setFont(SystemFonts::system(11));
    QPalette colors = m_text->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
    m_text->setPalette(colors);
    m_clear = FormWidgets::symbolButton(QStringLiteral("xmark.circle.fill"), SemanticColors::secondaryLabel(palette()),
                                        clearHelp, this);
    layout->addWidget(m_symbol);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_clear);
    connect(m_clear, &QToolButton::clicked, this, &CommandRow::clearClicked);
}

void CommandRow::setCommand(const QString& symbol, const QString& text)
{
    if (symbol != m_symbolName) {
        m_symbolName = symbol;
        const int box = SystemFonts::symbolBox(13);
        m_symbol->setPixmap(SymbolImages::pixmap(symbol, QSize(box, box), SemanticColors::accent(palette()),
                                                 devicePixelRatioF()));
    }
    m_text->setFullText(text);
}

void CommandRow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, SemanticColors::withOpacity(SemanticColors::accent(palette()), 0.07));
}
