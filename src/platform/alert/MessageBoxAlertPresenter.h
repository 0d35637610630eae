#pragma once

#include "platform/alert/AlertPresenter.h"

class QWidget;

// Alerts as application-modal message boxes, each transient for the window of ours in front
// (a dialog already open, the active window, else the main window) and kept above it.
class MessageBoxAlertPresenter final : public AlertPresenter {
public:
    QString present(const Alert::Request& request) override;

    // The window an alert shown now belongs to; none when no window of ours is on screen.
    static QWidget* frontWindow();
};
