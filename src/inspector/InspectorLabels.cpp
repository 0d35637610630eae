#include "inspector/InspectorLabels.h"

#include "model/text/VisibleText.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/symbols/SymbolImages.h"

#include <QLabel>
#include <QToolButton>

namespace InspectorLabels {

QLabel* secondary(const QString& text, const QFont& font, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(font);
    useSecondaryColor(label);
    return label;
}

void useSecondaryColor(QLabel* label)
{
    QPalette colors = label->palette();
    colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
    label->setPalette(colors);
}

QLabel* symbol(const QString& name, const QColor& tint, int pixelSize, int width, QWidget* parent)
{
    auto* label = new QLabel(parent);
    const int box = SystemFonts::symbolBox(pixelSize);
    label->setPixmap(SymbolImages::pixmap(name, QSize(box, box), tint, label->devicePixelRatioF()));
    label->setAlignment(Qt::AlignCenter);
    label->setFixedWidth(width);
    return label;
}

QToolButton* symbolButton(const QString& name, const QColor& tint, int size, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setIconSize(QSize(size, size));
    button->setIcon(QIcon(SymbolImages::pixmap(name, QSize(size, size), tint, button->devicePixelRatioF())));
    return button;
}

void setText(QLabel* label, const QString& text)
{
    const QString shown = VisibleText::of(text);
    if (label->text() != shown)
        label->setText(shown);
}

} // namespace InspectorLabels
