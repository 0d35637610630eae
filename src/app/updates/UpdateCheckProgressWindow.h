#pragma once

#include <QDialog>

// Says that a check for updates is under way, for a check that keeps the user waiting, with a
// way to give up on it. Belongs to no window, so it stays on top: the floating panel, always on
// top, would hide it otherwise. Rejecting it (Cancel, Escape, its close button) is giving up.
class UpdateCheckProgressWindow : public QDialog {
    Q_OBJECT
public:
    explicit UpdateCheckProgressWindow(QWidget* parent = nullptr);
};
