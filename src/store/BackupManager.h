#pragma once

#include "model/document/PanelDefinition.h"
#include "store/PanelsFile.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class Clock;
class SettingsManager;

// Keeps copies of the user's panels in the backups folder: timestamped snapshots of the whole
// panels file with one readable file per panel, and a short history of versions of each panel.
// Every failure is absorbed: a backup never stops a save and never shows or reports anything.
// Main thread only, as it reads the backup settings each time it needs them; the writing of a
// snapshot, gathered into a SnapshotJob, may run on any thread.
class BackupManager {
public:
    enum class SnapshotReason { automatic, manual, beforePanelsRemoved };

    struct SnapshotFolder {
        QString path;
        QDateTime date;
    };

    // The settings of the retention pass, as they were when the snapshot was asked for.
    struct Retention {
        qsizetype keepByCount = 1;
        QDateTime now;
    };

    // The file a snapshot copies, opened before anything can replace it, and the panels it
    // holds when the caller knows them, so the readable copies need no decoding.
    struct SnapshotSource {
        PanelsFile::OpenFile file;
        std::optional<QList<PanelDefinition>> panels;
    };

    // Everything a snapshot needs: nothing in it refers to the settings or the clock.
    struct SnapshotJob {
        SnapshotReason reason = SnapshotReason::automatic;
        QString snapshotsDirectory;
        // The timestamp and the reason's suffix; " 2", " 3", ... are added when it is taken.
        QString name;
        SnapshotSource source;
        // Automatic snapshots prune the older ones.
        std::optional<Retention> retention;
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
    // The main-thread part of a snapshot; none when there is no backups folder.
    std::optional<SnapshotJob> prepareSnapshot(SnapshotSource source, SnapshotReason reason) const;
    // The rest, on any thread: the new snapshot folder, or none.
    static std::optional<QString> writeSnapshot(const SnapshotJob& job);
    void savePanelVersion(const PanelDefinition& panel) const;

    // A file or folder name made from a panel title that always stays inside its folder.
    static QString sanitizedFileName(const QString& title);
    QString timestampString() const;
    // Items whose whole name is a timestamp, newest first.
    static QList<SnapshotFolder> snapshotFolders(const QString& snapshotsDirectory);
    void pruneSnapshots(const QString& snapshotsDirectory) const;
    static void pruneSnapshots(const QString& snapshotsDirectory, const Retention& retention);
    // The "panels.json" of every snapshot in the backups folder and in the default one, of
    // any reason, newest first: what a restore falls back on.
    QStringList snapshotPanelsFiles() const;
    // Version files of one history folder, newest first by name.
    static QStringList panelVersionFiles(const QString& historyDirectory);
    static void prunePanelVersions(const QString& historyDirectory);

private:
    Retention retention() const;

    SettingsManager& m_settings;
    Clock& m_clock;
};
