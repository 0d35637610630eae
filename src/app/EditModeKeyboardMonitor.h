#pragma once

#include <QObject>
#include <QPointer>

class PanelsStore;
class QKeyEvent;

// The keys of edit mode, in every window of the program: undo and redo, select and deselect
// all, copy, cut and paste, moving the selected panel left or right, and nudging the selected
// buttons with the arrows. One application-wide filter that sees each key before the windows
// and the menus; it acts only in edit mode while no text input has the keyboard, and consumes
// the keys it handles, so a menu item or inspector shortcut with the same key does not also
// run. Escape deselects and still reaches the window, so it keeps closing dialogs.
class EditModeKeyboardMonitor : public QObject {
    Q_OBJECT
public:
    static constexpr double pasteOffset = 10;
    static constexpr double nudgeStep = 1;
    static constexpr double shiftedNudgeStep = 10;
    static constexpr double commitDelay = 0.3;
    // Set on a window whose own Ctrl+D (duplicate) wins over deselecting while it is active.
    static constexpr const char* keepsControlDProperty = "keepsControlD";

    // Installs itself on the application until it is destroyed.
    explicit EditModeKeyboardMonitor(PanelsStore& store, QObject* parent = nullptr);
    ~EditModeKeyboardMonitor() override;

    // Whether the focused widget of the active window takes typed text.
    static bool isTextInputFocused();
    // Moves the selected working buttons by a distance in points, as one undo step, without
    // snapping or keeping them on the canvas.
    void nudgeSelection(double dx, double dy);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Command {
        none,
        undo,
        redo,
        selectAll,
        deselectAll,
        escape,
        copy,
        paste,
        cut,
        movePanelLeft,
        movePanelRight,
        nudgeLeft,
        nudgeRight,
        nudgeUp,
        nudgeDown,
    };

    // The row of the key table the key matches; none when the monitor has nothing to do.
    Command commandFor(const QKeyEvent& event) const;
    void perform(Command command, bool shifted);

    QPointer<PanelsStore> m_store;
};
