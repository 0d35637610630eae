#include "inspector/MultiSelectionNotice.h"

#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

MultiSelectionNotice::MultiSelectionNotice(QWidget* parent) : QWidget(parent), m_text(new QLabel(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->setSpacing(6);
    const QColor secondary = SemanticColors::secondaryLabel(palette());
    auto* symbol = new QLabel(this);
    const int box = SystemFonts::symbolBox(12);
    symbol->setPixmap(SymbolImages::pixmap(QStringLiteral("info.circle"), QSize(box, box), secondary,
                                           devicePixelRatioF()));
    m_text->setFont(SystemFonts::caption());
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::PlainText);
    QPalette colors = m_text->palette();
    colors.setColor(QPalette::WindowText, secondary);
    m_text->setPalette(colors);
    layout->addWidget(symbol, 0, Qt::AlignVCenter);
    layout->addWidget(m_text, 1, Qt::AlignVCenter);
}

void MultiSelectionNotice::setCount(qsizetype count)
{
    m_text->setText(QString::number(count)
                    + QStringLiteral(" buttons selected \u2014 label, output and action editing unavailable. Use "
                                     "colour and size controls below."));
}

QString MultiSelectionNotice::text() const
{
    return m_text->text();
}

void MultiSelectionNotice::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.07));
}
