#pragma once

#include "platform/alert/AlertPresenter.h"

// Alerts as application-modal message boxes.
class MessageBoxAlertPresenter final : public AlertPresenter {
public:
    QString present(const Alert::Request& request) override;
};
