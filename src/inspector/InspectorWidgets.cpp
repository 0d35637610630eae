#include "inspector/InspectorWidgets.h"

#include "model/widgets/SemanticColors.h"
#include "platform/symbols/SymbolImages.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

namespace InspectorWidgets {

namespace {

QPushButton* tintedToolbarButton(const QString& title, const QString& symbol, const QColor& tint, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    button->setIcon(SymbolImages::pixmap(symbol, QSize(14, 14), tint, button->devicePixelRatioF()));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The row shares its width equally, whatever the titles' lengths.
    button->setMinimumWidth(1);
    button->setAutoDefault(false);
    return button;
}

} // namespace

QPushButton* toolbarButton(const QString& title, const QString& symbol, QWidget* parent)
{
    const QColor text = parent ? parent->palette().color(QPalette::ButtonText) : QPalette().color(QPalette::ButtonText);
    return tintedToolbarButton(title, symbol, text, parent);
}

QPushButton* destructiveToolbarButton(const QString& title, const QString& symbol, QWidget* parent)
{
    const QColor red(255, 59, 48);
    QPushButton* button = tintedToolbarButton(title, symbol, red, parent);
    QPalette colors = button->palette();
    colors.setColor(QPalette::Active, QPalette::ButtonText, red);
    colors.setColor(QPalette::Inactive, QPalette::ButtonText, red);
    button->setPalette(colors);
    return button;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette colors = line->palette();
    colors.setColor(QPalette::Window, SemanticColors::separator(colors));
    line->setPalette(colors);
    return line;
}

QLabel* label(const QString& text, const QFont& font, bool secondary, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setTextFormat(Qt::PlainText);
    made->setFont(font);
    if (secondary) {
        QPalette colors = made->palette();
        colors.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(colors));
        made->setPalette(colors);
    }
    return made;
}

QLabel* rowTitle(const QString& text, int width, QWidget* parent)
{
    auto* made = new QLabel(text, parent);
    made->setTextFormat(Qt::PlainText);
    made->setFixedWidth(width);
    made->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    return made;
}

void setText(QLabel* label, const QString& text)
{
    if (label->text() != text)
        label->setText(text);
}

void setText(QLineEdit* field, const QString& text)
{
    if (field->text() == text)
        return;
    const QSignalBlocker quiet(field);
    field->setText(text);
}

} // namespace InspectorWidgets
