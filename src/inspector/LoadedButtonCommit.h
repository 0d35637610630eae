#pragma once

#include <QObject>
#include <QUuid>

#include <functional>
#include <optional>

class QWidget;

// Where the edits of one text field of the inspector go: into the button its text was loaded
// from, and never into another. The field writes when it loses focus, also when nothing
// changed (Qt reports no editingFinished then). A selection change may reach the section
// before or after that focus loss; loading the field again while it still has focus first
// writes the old text into its old button, and a later focus loss writes the new text into the
// new one. A field loaded with no button writes nothing.
class LoadedButtonCommit : public QObject {
    Q_OBJECT
public:
    using Write = std::function<void(const QUuid& buttonID)>;

    LoadedButtonCommit(QWidget* field, Write write);

    // To be called before the field shows the text of `buttonID` (none: of no single button).
    void load(const std::optional<QUuid>& buttonID);
    // Writes the field's text into its button now.
    void commit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Write m_write;
    std::optional<QUuid> m_buttonID;
    bool m_focused = false;
};
