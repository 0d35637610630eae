#include "app/VantrelApp.h"

#include "app/AppDelegate.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "platform/paths/AppPaths.h"

#include <QApplication>

VantrelApp::VantrelApp(QApplication& application) : m_application(application) {}

QString VantrelApp::displayProblem()
{
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return {};
    return QStringLiteral("Vantrel is a desktop program: it needs an X11 session (or XWayland) to show its panel "
                          "and to type into other applications, and no X display was found (DISPLAY is not set).");
}

int VantrelApp::run()
{
    SingleInstance instance(SingleInstance::serverNameFor(AppPaths::vantrelDirectory().value_or(AppPaths::configDirectory())));
    if (!instance.claim())
        return 0;

    m_application.setQuitOnLastWindowClosed(false);
    TerminationSignals termination;
    connect(&termination, &TerminationSignals::terminationRequested, &m_application, &QCoreApplication::quit);

    AppDelegate delegate(AppServices::program());
    connect(&instance, &SingleInstance::reopenRequested, &delegate, &AppDelegate::applicationShouldHandleReopen);
    connect(&m_application, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    delegate.applicationDidFinishLaunching();
    return m_application.exec();
}
