#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class SettingsManager;
struct PanelDefinition;

// Keeps copies of the user's panels in the backups folder: timestamped snapshots of the whole
// panels file with one readable file per panel, and a short history of versions of each panel.
// Every failure is absorbed: a backup never stops a save and never shows or reports anything.
// Main thread only; it reads the backup settings each time it needs them.
class BackupManager {
public:
    enum class SnapshotReason { automatic, manual, beforePanelsRemoved };

    struct SnapshotFolder {
        QString path;
        QDateTime date;
    };

    static inline const QString snapshotsDirectoryName = QStringLiteral("Snapshots");
    static inline const QString panelHistoryDirectoryName = QStringLiteral("Panels");
    static constexpr double onChangeMinimumInterval = 300;
    static constexpr int dailySnapshotDays = 30;
    static constexpr int monthlySnapshotMonths = 12;
    static constexpr int versionsPerPanel = 20;

    BackupManager(SettingsManager& settings, Clock& clock);
    static BackupManager& shared();

    // The custom location when it can be made and written to, else the default; created.
    // None, with the reason in `error`, when not even the default can be made.
    std::optional<QString> backupsDirectory(QString* error = nullptr) const;
    // "Backups" in the Vantrel folder of the Application Support folder; not created.
    std::optional<QString> defaultBackupsDirectory(QString* error = nullptr) const;

    bool isAutomaticBackupDue() const;
    std::optional<QDateTime> latestSnapshotDate() const;
    std::optional<QString> createSnapshot(const QString& panelsFile, SnapshotReason reason) const;
    void savePanelVersion(const PanelDefinition& panel) const;

    // A file or folder name made from a panel title that always stays inside its folder.
    static QString sanitizedFileName(const QString& title);
    QString timestampString() const;
    // Items whose whole name is a timestamp, newest first.
    static QList<SnapshotFolder> snapshotFolders(const QString& snapshotsDirectory);
    void pruneSnapshots(const QString& snapshotsDirectory) const;
    // The "panels.json" of every snapshot in the backups folder and in the default one, of
    // any reason, newest first: what a restore falls back on.
    QStringList snapshotPanelsFiles() const;
    // Version files of one history folder, newest first by name.
    static QStringList panelVersionFiles(const QString& historyDirectory);
    static void prunePanelVersions(const QString& historyDirectory);

private:
    void writePanelFiles(const QString& folder, const QByteArray& panelsJson) const;

    SettingsManager& m_settings;
    Clock& m_clock;
};
