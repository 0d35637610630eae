#pragma once

#include "platform/clock/ScheduledTask.h"

#include <QObject>

#include <chrono>
#include <vector>

class Clock;
class SettingsManager;

// The hidden mode's name is unlocked for good by five changes of the simple-mode switch
// within less than five seconds; the unlock is announced for four seconds. The toggle history
// lives only as long as the settings window.
class ModeUnlock : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds window{5};
    static constexpr int changesNeeded = 5;
    static constexpr std::chrono::seconds announcement{4};

    ModeUnlock(SettingsManager& settings, Clock& clock, QObject* parent = nullptr);

    // Runs on every change of simple mode.
    void handleModeToggle();
    bool showingUnlocked() const { return m_showingUnlocked; }

signals:
    void showingUnlockedChanged(bool showing);

private:
    void setShowingUnlocked(bool showing);

    SettingsManager& m_settings;
    Clock& m_clock;
    std::vector<std::chrono::nanoseconds> m_recentModeToggles;
    bool m_showingUnlocked = false;
    ScheduledTask m_hideTask;
};
