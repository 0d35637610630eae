#include "app/settings/SettingsForm.h"

#include "app/settings/SettingsServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel* secondaryText(const QString& text, bool small)
{
    auto* label = new QLabel(text);
    label->setForegroundRole(QPalette::PlaceholderText);
    if (small) {
        QFont font = label->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        label->setFont(font);
    }
    return label;
}

} // namespace

QVBoxLayout* SettingsForm::page(QWidget* tab)
{
    auto* outer = new QVBoxLayout(tab);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(12);
    scroll->setWidget(content);
    return layout;
}

QCheckBox* SettingsForm::toggle(const char* name, const QString& text, bool value)
{
    // The label's "&" stays a character: our texts have no keyboard mnemonics.
    auto* box = new QCheckBox(QString(text).replace(QLatin1Char('&'), QStringLiteral("&&")));
    box->setObjectName(QString::fromLatin1(name));
    box->setChecked(value);
    return box;
}

QLabel* SettingsForm::plain(const QString& text)
{
    return new QLabel(text);
}

QGroupBox* SettingsForm::section(QBoxLayout* layout, const QString& title, QVBoxLayout*& body)
{
    auto* box = new QGroupBox(title);
    // Only the header is bold: a style sheet's font is not handed down to the section's controls.
    box->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; }"));
    body = new QVBoxLayout(box);
    body->setSpacing(8);
    layout->addWidget(box);
    return box;
}

QLabel* SettingsForm::caption(const QString& text)
{
    QLabel* label = secondaryText(text, true);
    label->setWordWrap(true);
    return label;
}

QLabel* SettingsForm::valueText()
{
    QLabel* label = secondaryText(QString(), false);
    QFont font = label->font();
    font.setStyleHint(QFont::Monospace);
    font.setFamily(QStringLiteral("monospace"));
    label->setFont(font);
    return label;
}

QWidget* SettingsForm::endLabels(const QString& leading, const QString& trailing, int inset)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(inset, 0, inset, 0);
    layout->addWidget(caption(leading));
    layout->addStretch();
    QLabel* end = caption(trailing);
    end->setWordWrap(false);
    layout->addWidget(end);
    return widget;
}

QWidget* SettingsForm::divider()
{
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QWidget* SettingsForm::row(QWidget* leading, QWidget* trailing)
{
    auto* widget = new QWidget;
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(leading);
    layout->addStretch();
    layout->addWidget(trailing);
    return widget;
}

QWidget* SettingsForm::choice(QButtonGroup* group, int id, const QString& label, const QString& description)
{
    auto* widget = new QWidget;
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* button = new QRadioButton(label);
    group->addButton(button, id);
    layout->addWidget(button);
    QLabel* text = caption(description);
    text->setContentsMargins(22, 0, 0, 0);
    layout->addWidget(text);
    return widget;
}

std::optional<QString> SettingsForm::pickedFolder(const SettingsServices& services, QWidget* parent, const QString& title)
{
    std::optional<QString> folder = services.chooseFolder(parent, title);
    if (!folder || folder->isEmpty())
        return std::nullopt;
    return folder;
}

QPushButton* SettingsForm::link(const char* name, const QString& text)
{
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: palette(link); border: none; text-align: left; padding: 0; }"));
    return button;
}
