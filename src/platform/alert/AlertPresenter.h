#pragma once

#include "platform/alert/Alert.h"

// Shows one alert and answers with the title of the chosen button.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual QString present(const Alert::Request& request) = 0;
};
