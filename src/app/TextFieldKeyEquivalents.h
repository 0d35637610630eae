#pragma once

#include <QObject>

class QKeyEvent;
class QMenuBar;

// Lets the menus' key equivalents through the text field that has the keyboard, wherever it is
// in the program, unless the field edits its text with the key. On X11 Qt's line edits (and the
// spin boxes and editable combo boxes built on them) claim Ctrl+E over every shortcut to move
// their cursor to the end of the line, an emacs binding of the desktop's; a key a field binds only
// to moving its cursor goes to the menu instead. Select all, cut, copy, paste, undo, redo and the
// other keys a field edits with stay the field's, and a key no menu binds reaches the field as
// before. One application-wide filter, so every field of every window is covered.
class TextFieldKeyEquivalents : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application until it is destroyed, which `menus` does.
    explicit TextFieldKeyEquivalents(QMenuBar& menus);
    ~TextFieldKeyEquivalents() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isKeyEquivalent(const QKeyEvent& key) const;

    QMenuBar& m_menus;
};
