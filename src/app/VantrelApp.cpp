#include "app/VantrelApp.h"

#include "app/AppDelegate.h"
#include "app/MainPanelWindow.h"
#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"
#include "app/updates/ProgramUpdater.h"
#include "insertion/InjectionQueue.h"
#include "insertion/TextInjector.h"
#include "model/reporting/ErrorReporting.h"
#include "platform/alert/Alert.h"
#include "platform/paths/AppPaths.h"
#include "platform/reporting/ReportingClient.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QThread>

#include <cstdio>
#include <cstdlib>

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
    const QString dataFolder = AppPaths::vantrelDirectoryOrHome();
    SingleInstance instance(SingleInstance::serverNameFor(dataFolder), dataFolder);
    switch (instance.claim()) {
    case SingleInstance::Claim::running:
        break;
    case SingleInstance::Claim::handedOver:
        return 0;
    case SingleInstance::Claim::panelsFileInUse:
        sayPanelsFileInUse(dataFolder);
        return 1;
    case SingleInstance::Claim::panelsFileUnchecked:
        sayPanelsFileUnchecked(dataFolder, instance.panelsLockFailure());
        return 1;
    }

    m_application.setQuitOnLastWindowClosed(false);
    AppDelegate delegate(AppServices::program());
    TerminationSignals termination;
    connect(&termination, &TerminationSignals::terminationRequested, &delegate, [&delegate] { terminate(delegate); });
    connect(&instance, &SingleInstance::reopenRequested, &delegate, &AppDelegate::applicationShouldHandleReopen);
    connect(&m_application, &QCoreApplication::aboutToQuit, &delegate, &AppDelegate::applicationWillTerminate);
    connect(&m_application, &QCoreApplication::aboutToQuit, &delegate, &VantrelApp::stopBackgroundWork);
    delegate.applicationDidFinishLaunching();
    connect(delegate.panel(), &MainPanelWindow::firstFrameShown, &delegate, &VantrelApp::setWindowIcon);
    ProgramUpdater::shared().start();
    return m_application.exec();
}

void VantrelApp::setWindowIcon()
{
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("vantrel"), QIcon(QStringLiteral(":/icon/vantrel.svg"))));
}

void VantrelApp::sayPanelsFileInUse(const QString& dataFolder)
{
    sayWhyNotStarted(QStringLiteral("Panels File in Use"),
                     QStringLiteral("The panels file in %1 is in use by another Vantrel, started from another "
                                    "login or session. Quit that Vantrel first, then start this one again.")
                         .arg(QDir::toNativeSeparators(dataFolder)));
}

void VantrelApp::sayPanelsFileUnchecked(const QString& dataFolder, const QString& failure)
{
    sayWhyNotStarted(QStringLiteral("Panels Folder Cannot Be Locked"),
                     QStringLiteral("Vantrel cannot tell whether another Vantrel is using the panels file in %1: "
                                    "the folder cannot be locked (%2). So that two of them never write one panels "
                                    "file, this one does not start. Make sure you can open that folder, then start "
                                    "Vantrel again.")
                         .arg(QDir::toNativeSeparators(dataFolder), failure));
}

// Said before anything is read or written, so this start leaves every file as it found it.
void VantrelApp::sayWhyNotStarted(const QString& title, const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    setWindowIcon();
    Alert::run({title, text, Alert::Style::critical, {QStringLiteral("OK")}, {}});
}

void VantrelApp::checkForUpdates()
{
    ProgramUpdater::shared().checkForUpdatesFromMenu();
}

void VantrelApp::terminate(AppDelegate& delegate)
{
    // exit(), not quit(): quit() first asks every window to close, and a modal alert refuses.
    if (QThread::currentThread()->loopLevel() <= 1) {
        QCoreApplication::exit(0);
        return;
    }
    // A modal window runs an event loop of its own. Ending that loop would hand the code that
    // opened the window an answer nobody gave, and it would go on loading, saving or asking
    // while the program ends. The program ends here instead, once the termination path and the
    // end of the reporting session are written.
    delegate.applicationWillTerminate();
    ErrorReporting::client().close();
    stopBackgroundWork();
    std::fflush(nullptr);
    std::_Exit(EXIT_SUCCESS);
}

void VantrelApp::stopBackgroundWork()
{
    ProgramUpdater::shared().stop();
    TextInjector::injectionQueue().shutDown(typingGrace);
}
