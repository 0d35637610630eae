#pragma once

#include "TempHome.h"
#include "insertion/InsertionServices.h"
#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/clock/ManualClock.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/identity/RecordingUserIdentity.h"
#include "platform/keyboard/RecordingKeyboardEvents.h"
#include "platform/pasteboard/RecordingPasteboard.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/reporting/RecordingReportingClient.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <gtest/gtest.h>

#include <chrono>

// The insertion engine wired to recording doubles, a manual clock and a settings store of its own,
// with the user's editor (pid 10) in front and Vantrel (pid 20) running.
class InsertionFixture : public ::testing::Test {
protected:
    InsertionFixture();
    ~InsertionFixture() override;

    static RunningApplication app(qint64 pid, const QString& identifier, bool regular = true);

    // Runs the queued jobs submitted so far, then the main-thread work they queued.
    void drainQueue();
    // Moves the clock past every insertion delay and lets the jobs run.
    void settle(std::chrono::milliseconds step = std::chrono::milliseconds(300));
    std::vector<Breadcrumb> breadcrumbs(const QString& category) const;
    QStringList warnings() const;
    QList<int> errorCodes() const;

    TempHome home;
    UserDefaults defaults;
    SettingsManager settings;
    ManualClock clock;
    ToastManager toasts;
    RecordingWorkspace workspace;
    RecordingKeyboardEvents keyboard;
    RecordingInputPermissions permissions;
    RecordingPasteboard pasteboard;
    RecordingUserIdentity identity;
    RecordingReportingClient reporting;
    RecordingAlertPresenter alerts;
    // Called by the pause of the injection thread after the wait has been written down.
    std::function<void(std::chrono::microseconds)> onPause;
};
