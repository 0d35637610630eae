#pragma once

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class PendingEdits;
class QWidget;

// Where the edits of one text field of the inspector go: into the button its text was loaded
// from, and never into another. The field writes when it loses focus, also when nothing
// changed (Qt reports no editingFinished then). A selection change may reach the section
// before or after that focus loss; loading the field again while it still has focus first
// writes the old text into its old button, and a later focus loss writes the new text into the
// new one. A field loaded with no button writes nothing. From the user's edit until it is
// written, the text is held among the pending edits, so the end of the program and every
// command have it written first.
class LoadedButtonCommit : public QObject {
    Q_OBJECT
public:
    using Write = std::function<void(const QUuid& buttonID)>;

    LoadedButtonCommit(QWidget* field, PendingEdits& pending, Write write);
    ~LoadedButtonCommit() override;

    // To be called before the field shows the text of `buttonID` (none: of no single button).
    void load(const std::optional<QUuid>& buttonID);
    // Writes the field's text into its button now.
    void commit();
    // The user changed the field's text.
    void edited();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_field;
    PendingEdits& m_pending;
    Write m_write;
    std::optional<QUuid> m_buttonID;
    bool m_focused = false;
};
