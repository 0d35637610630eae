#include "platform/alert/Alert.h"

#include "platform/alert/MessageBoxAlertPresenter.h"

#include <QPointer>
#include <QWidget>

namespace {

AlertPresenter* currentPresenter = nullptr;
QPointer<QWidget> currentMainWindow;

} // namespace

QString Alert::run(const Request& request)
{
    return presenter().present(request);
}

QString Alert::cancelAnswer(const Request& request)
{
    const QString cancel = QStringLiteral("Cancel");
    return request.buttons.contains(cancel) ? cancel : request.buttons.value(request.buttons.size() - 1);
}

void Alert::setMainWindow(QWidget* window)
{
    currentMainWindow = window;
}

QWidget* Alert::mainWindow()
{
    return currentMainWindow;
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
