/*
 * Sets up the insertion engine on recording doubles and gives tests the means to run its work to
 * the end. The constructor installs the doubles in the engine's global access points; tests then
 * trigger insertions, call drainQueue or settle, and read what was recorded.
 */
#include "InsertionFixture.h"

#include "RecordingServices.h"

#include "WaitUntil.h"
#include "insertion/InjectionQueue.h"
#include "insertion/TextInjector.h"
#include "model/reporting/ErrorReporting.h"
#include "platform/alert/Alert.h"
#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>

#include <atomic>

// The initializers build on one another in the header's order: defaults needs the path of home,
// settings needs defaults, and toasts needs the clock.
InsertionFixture::InsertionFixture()
    : defaults(home.filePath(QStringLiteral("defaults.json"))),
      settings(defaults),
      toasts(clock, NotificationCenter::shared())
{
    ErrorReporting::use(reporting, defaults);
    ErrorReporting::setEnabled(true);
    Alert::use(alerts);
    InsertionServices services =
        recordingServices(workspace, keyboard, permissions, pasteboard, clock, settings, toasts);
    // Replaces the process-wide identity from recordingServices with this fixture's own.
    services.identity = &identity;
    // Nothing sleeps here: the wait becomes an entry among the keyboard events, where tests can
    // check its length and place.
    services.pause = [this](std::chrono::microseconds duration) {
        keyboard.recordWait(duration);
        if (onPause)
            onPause(duration);
    };
    TextInjector::use(services);
    workspace.setRunningApplications({app(10, "org.editor"), app(20, "Vantrel")});
    workspace.setFrontmostApplication(app(10, "org.editor"));
}

InsertionFixture::~InsertionFixture()
{
    // Queued jobs may still use the members through the installed services, so they have to end
    // before the members are destroyed.
    drainQueue();
}

RunningApplication InsertionFixture::app(qint64 pid, const QString& identifier, bool regular)
{
    return RecordingWorkspace::application(pid, identifier, identifier, regular);
}

void InsertionFixture::drainQueue()
{
    // Shared with the job, because after a timeout the job may still set the flag when this
    // function has already returned.
    auto done = std::make_shared<std::atomic<bool>>(false);
    TextInjector::injectionQueue().submit([done] { done->store(true); });
    EXPECT_TRUE(waitUntil([done] { return done->load(); }, 10000));
    // Twice: main-thread work may queue a notification, whose delivery queues a toast.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void InsertionFixture::settle(std::chrono::milliseconds step)
{
    // The clock moves first, so that the drain runs what the step has made due.
    clock.advance(step);
    drainQueue();
}

std::vector<Breadcrumb> InsertionFixture::breadcrumbs(const QString& category) const
{
    std::vector<Breadcrumb> matching;
    for (const Breadcrumb& crumb : reporting.breadcrumbs()) {
        if (crumb.category == category)
            matching.push_back(crumb);
    }
    return matching;
}

QStringList InsertionFixture::warnings() const
{
    QStringList messages;
    for (const auto& capture : reporting.captures()) {
        if (capture.message && capture.level == ReportLevel::warning)
            messages << *capture.message;
    }
    return messages;
}

QList<int> InsertionFixture::errorCodes() const
{
    QList<int> codes;
    for (const auto& capture : reporting.captures()) {
        if (capture.error)
            codes << capture.error->code;
    }
    return codes;
}
