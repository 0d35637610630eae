/*
 * Runs the disk work of the panels file on two single-thread pools, one for snapshots and one for
 * saves. A save first keeps a copy of the file if one was asked for, then encodes the panels,
 * replaces those that have no JSON form and writes the result; its outcome comes back through a
 * future. The pools share no queue, so a save that is held or slow leaves snapshots running.
 */
#include "store/PanelsFileWorker.h"

#include "platform/files/AtomicFile.h"
#include "platform/threads/AwaitWithoutInput.h"

#include <QtConcurrent/QtConcurrentRun>

namespace {

std::optional<QString> keepCopy(const PanelsFileWorker::KeptCopy& copy)
{
    const PanelsFile::Bytes bytes = PanelsFile::readBytes(copy.file);
    QString failure = bytes.error;
    // When the read failed, writeCopy() is not called and the read's own error is what gets
    // returned.
    if (bytes.kind == PanelsFile::Bytes::Kind::read && PanelsFile::writeCopy(copy.path, bytes.bytes, &failure))
        return std::nullopt;
    return failure;
}

PanelsFileWorker::Written encodeAndWrite(const QString& path, const QList<PanelDefinition>& panels,
                                         const QList<PanelDefinition>& lastWritten)
{
    PanelsFileWorker::Written written;
    written.panels = panels;
    auto bytes = PanelsFile::encode(panels);
    // One panel without a JSON form fails the whole encoding, so the list is built again with
    // substitutes and encoded a second time. Only this second attempt reports its error.
    if (!bytes) {
        written.panels = PanelsFile::writablePanels(panels, lastWritten, &written.unwritable);
        bytes = PanelsFile::encode(written.panels, &written.error);
    }
    written.ok = bytes && AtomicFile::write(path, *bytes, &written.error);
    // Taken on the saves thread, before the next queued save can replace the file.
    if (written.ok)
        written.stamp = PanelsFile::stamp(path);
    return written;
}

} // namespace

PanelsFileWorker::PanelsFileWorker()
{
    // One at a time and in order: each snapshot finds the names of those before it.
    for (QThreadPool* pool : {&m_snapshots, &m_saves}) {
        pool->setMaxThreadCount(1);
        // The thread does not expire, so it is kept between jobs.
        pool->setExpiryTimeout(-1);
    }
}

PanelsFileWorker::~PanelsFileWorker()
{
    // Queued snapshots use m_automatic through `this`, so they must end before the members are
    // destroyed.
    waitForDone();
}

void PanelsFileWorker::snapshot(BackupManager::SnapshotJob job)
{
    const bool automatic = job.reason == BackupManager::SnapshotReason::automatic;
    // Counted before the job is queued, so that isWritingAutomatic() is already true when this
    // call returns.
    if (automatic)
        ++m_automatic;
    m_snapshots.start([this, job = std::move(job), automatic] {
        BackupManager::writeSnapshot(job);
        if (automatic)
            --m_automatic;
    });
}

std::optional<QString> PanelsFileWorker::snapshotNow(const BackupManager::SnapshotJob& job)
{
    return awaitWithoutInput(QtConcurrent::run(&m_snapshots, [job] { return BackupManager::writeSnapshot(job); }));
}

QFuture<PanelsFileWorker::Written> PanelsFileWorker::write(const QString& path, const QList<PanelDefinition>& panels,
                                                           const QList<PanelDefinition>& lastWritten,
                                                           std::optional<KeptCopy> copyFirst)
{
    // The lists are captured by value, so later changes in the caller do not reach a queued save.
    return QtConcurrent::run(&m_saves, [path, panels, lastWritten, copyFirst = std::move(copyFirst)] {
        if (copyFirst) {
            if (auto failure = keepCopy(*copyFirst)) {
                Written written;
                written.copyFailure = std::move(failure);
                // `ok` stays false and the file at `path` is left untouched.
                return written;
            }
        }
        return encodeAndWrite(path, panels, lastWritten);
    });
}

void PanelsFileWorker::holdSaves(QFuture<void> released)
{
    // Occupies the only saves thread, so later saves queue behind it while earlier ones still run
    // first. If `released` never finishes, waitForDone() never returns.
    m_saves.start([released]() mutable { released.waitForFinished(); });
}

void PanelsFileWorker::waitForDone()
{
    m_snapshots.waitForDone();
    m_saves.waitForDone();
}
