#pragma once

#include <QString>

#include <optional>

struct SettingsServices;
class QAbstractButton;
class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The building blocks every tab of the settings window shares: grouped sections with their
// header, captions, value texts, slider end labels, dividers and radio choices with a
// description.
class SettingsForm {
public:
    // Fills `tab` with a page that scrolls when its sections do not fit; the sections go into
    // the returned layout, top to bottom.
    static QVBoxLayout* page(QWidget* tab);
    // A grouped box titled `title` with an empty vertical layout, appended to `layout`.
    static QGroupBox* section(QBoxLayout* layout, const QString& title, QVBoxLayout*& body);
    // Secondary small text that wraps and keeps its full height.
    static QLabel* caption(const QString& text);
    // Secondary text with digits of one width, for a setting's current value.
    static QLabel* valueText();
    // A row of `leading` and `trailing` in secondary small text, inset on both sides.
    static QWidget* endLabels(const QString& leading, const QString& trailing, int inset);
    static QWidget* divider();
    // A check box in the body font, named for tests.
    static QCheckBox* toggle(const char* name, const QString& text, bool value);
    // Plain body text.
    static QLabel* plain(const QString& text);
    // A button drawn as a link.
    static QPushButton* link(const char* name, const QString& text);
    // A row with `label` at the leading edge and `trailing` at the trailing one.
    static QWidget* row(QWidget* leading, QWidget* trailing);
    // A radio choice with its description as a caption below it, added to `group` with `id`.
    static QWidget* choice(QButtonGroup* group, int id, const QString& label, const QString& description);
    // The folder the user picked for a folder setting; none when the chooser was cancelled,
    // failed or gave nothing, which leaves the setting as it is.
    static std::optional<QString> pickedFolder(const SettingsServices& services, QWidget* parent, const QString& title);
};
