#include "app/settings/ModeUnlock.h"

#include "model/settings/SettingsManager.h"
#include "platform/clock/Clock.h"

#include <algorithm>

ModeUnlock::ModeUnlock(SettingsManager& settings, Clock& clock, QObject* parent)
    : QObject(parent), m_settings(settings), m_clock(clock)
{
}

void ModeUnlock::handleModeToggle()
{
    if (m_settings.tamselModeUnlocked())
        return;
    const std::chrono::nanoseconds now = m_clock.uptime();
    std::erase_if(m_recentModeToggles, [&](std::chrono::nanoseconds time) { return now - time >= window; });
    m_recentModeToggles.push_back(now);
    if (int(m_recentModeToggles.size()) < changesNeeded)
        return;
    m_recentModeToggles.clear();
    m_settings.setTamselModeUnlocked(true);
    setShowingUnlocked(true);
    m_hideTask = m_clock.schedule(announcement, [this] { setShowingUnlocked(false); });
}

void ModeUnlock::setShowingUnlocked(bool showing)
{
    m_showingUnlocked = showing;
    emit showingUnlockedChanged(showing);
}
