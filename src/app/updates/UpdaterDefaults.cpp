/*
 * Reads and writes the updater's two switches straight through to the user defaults, keeping no
 * copy, so short-lived objects over the same defaults agree.
 */
#include "app/updates/UpdaterDefaults.h"

#include "platform/defaults/UserDefaults.h"

bool UpdaterDefaults::flag(const QString& key, bool fallback) const
{
    // Asking for the key first keeps a stored false apart from an absent key.
    return m_defaults.contains(key) ? m_defaults.boolValue(key) : fallback;
}

bool UpdaterDefaults::automaticallyChecks() const
{
    return flag(automaticChecksKey, true);
}

void UpdaterDefaults::setAutomaticallyChecks(bool value)
{
    m_defaults.set(automaticChecksKey, value);
}

bool UpdaterDefaults::automaticallyDownloads() const
{
    return flag(automaticDownloadKey, false);
}

void UpdaterDefaults::setAutomaticallyDownloads(bool value)
{
    m_defaults.set(automaticDownloadKey, value);
}
