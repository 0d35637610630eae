#pragma once

#include <QWidget>

class UserDefaults;
class WindowFrameAutosave;

// The inspector's top-level window: a tool window above the main panel, closable and
// resizable but not minimisable, whose frame is kept in the defaults. Closing it only hides
// it, and closes the colour panel its swatches may have opened.
class InspectorPanelWindow : public QWidget {
    Q_OBJECT
public:
    explicit InspectorPanelWindow(UserDefaults& defaults);

    // Kept above `owner`'s window by the window manager, as its transient.
    void keepAbove(QWidget* owner);
    // Puts `content` in place of the current content, which is deleted.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void placeAtFirstShow();

    WindowFrameAutosave* m_frame;
    QWidget* m_content = nullptr;
};
