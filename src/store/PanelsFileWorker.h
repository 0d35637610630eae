#pragma once

#include "model/document/PanelDefinition.h"
#include "store/BackupManager.h"
#include "store/PanelsFile.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <optional>

// Writes the panels file and its snapshots on threads of their own, so that neither the encoding
// of thousands of panels nor the wait for the disk holds up the main thread. Saves follow each
// other in order, and so do snapshots; a save does not wait for a snapshot, which reads the file
// it copies through a descriptor opened before the save replaced it. Asked on the main thread,
// which gets each save's outcome as a future and never waits for it unless it asks to.
class PanelsFileWorker {
public:
    // The version of the file another program wrote, to be kept as a new file at `path` before
    // the save replaces it.
    struct KeptCopy {
        PanelsFile::OpenFile file;
        QString path;
    };

    struct Written {
        // With a copy asked for first: why it could not be made. Nothing was written then.
        std::optional<QString> copyFailure;
        bool ok = false;
        // Why the encoding or the write failed.
        QString error;
        // With ok: the version of the file written.
        std::optional<PanelsFile::Stamp> stamp;
        // With ok: the panels the file holds, which are those asked for unless some are
        // unwritable.
        QList<PanelDefinition> panels;
        // The panels that could not be written as they are (PanelsFile::writablePanels()).
        QList<PanelsFile::Unwritable> unwritable;
    };

    PanelsFileWorker();
    // Lets what was asked for finish: cut short, a snapshot would leave only its hidden staging
    // folder behind, but finished it is a snapshot the user has.
    ~PanelsFileWorker();
    PanelsFileWorker(const PanelsFileWorker&) = delete;
    PanelsFileWorker& operator=(const PanelsFileWorker&) = delete;

    void snapshot(BackupManager::SnapshotJob job);
    // A snapshot after those asked for before, waited for as a save is: the new folder, or none.
    std::optional<QString> snapshotNow(const BackupManager::SnapshotJob& job);
    // An automatic snapshot has been asked for and is not written yet; until it is, none is due.
    bool isWritingAutomatic() const { return m_automatic.load() > 0; }
    // Keeps `copyFirst` when given, then encodes the panels and puts them in the file at `path`
    // atomically; a panel that cannot be written is written as in `lastWritten`, the panels the
    // file held after the last save. Returns at once; the saves run one after the other in the
    // order asked, each on the panels as they were when it was asked.
    QFuture<Written> write(const QString& path, const QList<PanelDefinition>& panels,
                           const QList<PanelDefinition>& lastWritten, std::optional<KeptCopy> copyFirst);
    // The saves asked for from now on wait until `released` is finished, as behind a disk that
    // stops answering.
    void holdSaves(QFuture<void> released);
    // Blocks until everything asked for so far is written.
    void waitForDone();

private:
    QThreadPool m_snapshots;
    QThreadPool m_saves;
    std::atomic<int> m_automatic = 0;
};
