#include "platform/alert/Alert.h"

#include "platform/alert/MessageBoxAlertPresenter.h"

namespace {

AlertPresenter* currentPresenter = nullptr;

} // namespace

QString Alert::run(const Request& request)
{
    return presenter().present(request);
}

void Alert::use(AlertPresenter& presenter)
{
    currentPresenter = &presenter;
}

AlertPresenter& Alert::presenter()
{
    static MessageBoxAlertPresenter messageBoxes;
    return currentPresenter ? *currentPresenter : messageBoxes;
}
