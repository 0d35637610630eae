#pragma once

#include <QString>

class UserDefaults;

// The updater's own two user-defaults keys: whether it checks on its schedule (on when the
// key is absent) and whether it downloads a found update by itself (off when absent).
class UpdaterDefaults {
public:
    static inline const QString automaticChecksKey = QStringLiteral("updater.automaticallyCheckForUpdates");
    static inline const QString automaticDownloadKey = QStringLiteral("updater.automaticallyDownloadUpdates");

    explicit UpdaterDefaults(UserDefaults& defaults) : m_defaults(defaults) {}

    bool automaticallyChecks() const;
    void setAutomaticallyChecks(bool value);
    bool automaticallyDownloads() const;
    void setAutomaticallyDownloads(bool value);

private:
    bool flag(const QString& key, bool fallback) const;

    UserDefaults& m_defaults;
};
