// The panels file side of the store: the launch load, saving, snapshots before a save, and
// the customised interactive specifications kept in the user defaults.

#include "store/PanelsStore.h"

#include "model/document/DocumentEnums.h"
#include "model/reporting/ErrorReporting.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/files/AtomicFile.h"
#include "store/BackupManager.h"
#include "store/CustomInteractiveSpecs.h"
#include "store/PanelsFile.h"
#include "store/PanelsFileWorker.h"
#include "store/SaveUnderWay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString saveFailedToast = QStringLiteral("Changes not saved: ");
const QString panelNotSavedToast = QStringLiteral("Changes to \"");

void reportFailure(int code, const QString& description, const QVariantMap& context)
{
    ErrorReporting::reportFailure({QStringLiteral("PanelsStore"), code, description}, context);
}

void reportSaveFailure(const QString& description, qsizetype panelCount)
{
    reportFailure(2, description, {{QStringLiteral("action"), QStringLiteral("save_panels")},
                                   {QStringLiteral("panel_count"), panelCount}});
}

QString externalChangeNotKept(const QString& why)
{
    return QStringLiteral("another program changed the panels file, and its version could not be kept (") + why
           + QLatin1Char(')');
}

} // namespace

void PanelsStore::initialLoad(std::function<void(LoadOutcome)> done)
{
    if (m_didInitialLoad) {
        done({LoadOutcome::Kind::alreadyLoaded, std::nullopt, {}});
        return;
    }
    readAhead();
    m_didInitialLoad = true;
    startLoad(std::move(done));
}

void PanelsStore::retryLoad(std::function<void(LoadOutcome)> done)
{
    startLoad(std::move(done));
}

void PanelsStore::readAhead()
{
    if (m_didInitialLoad || m_readAhead)
        return;
    const QString path = PanelsFile::location();
    m_readAhead = QtConcurrent::run([path] {
        // Before the run's first save, and no other program writes the panels file: a temporary
        // file of ours for it found now is one that a killed save left.
        AtomicFile::removeUnfinishedWrites(path);
        return PanelsFile::read(path);
    });
}

void PanelsStore::startLoad(std::function<void(LoadOutcome)> done)
{
    const QString path = PanelsFile::location();
    QFuture<PanelsFile::ReadResult> read =
        m_readAhead ? *std::exchange(m_readAhead, std::nullopt) : QtConcurrent::run([path] { return PanelsFile::read(path); });
    auto* watcher = new QFutureWatcher<PanelsFile::ReadResult>(this);
    connect(watcher, &QFutureWatcher<PanelsFile::ReadResult>::finished, this, [this, watcher, path, done] {
        const PanelsFile::ReadResult result = watcher->result();
        watcher->deleteLater();
        done(applyLoad(result, path));
    });
    watcher->setFuture(read);
}

PanelsStore::LoadOutcome PanelsStore::applyLoad(const PanelsFile::ReadResult& result, const QString& path)
{
    using Kind = PanelsFile::ReadResult::Kind;
    m_hasFinishedInitialLoad = true;
    m_saveBlockedReason.reset();
    if (result.kind == Kind::unreadable || result.kind == Kind::undecodable) {
        reportFailure(1, result.error, {{QStringLiteral("action"), QStringLiteral("decode_panels")},
                                        {QStringLiteral("file"), path}});
    }
    switch (result.kind) {
    case Kind::unreadable:
        return keepUnloadedFile(LoadOutcome::Kind::readFailed, result.error);
    case Kind::undecodable: {
        QString copyFailure;
        const auto copy = keepUndecodableFile(path, result.bytes, &copyFailure);
        if (!copy) {
            return keepUnloadedFile(LoadOutcome::Kind::decodeFailed,
                                    QStringLiteral("it does not hold a list of panels (") + result.error
                                        + QStringLiteral("), and no copy of it could be made ") + copyFailure);
        }
        setPanels({});
        return {LoadOutcome::Kind::decodeFailed, copy, {}};
    }
    case Kind::noFile:
        setPanels({});
        return {LoadOutcome::Kind::noFile, std::nullopt, {}};
    case Kind::panels:
        break;
    }
    setPanels(result.panels);
    m_lastPersistedPanelCount = result.panels.size();
    rememberPersisted(result.panels, result.stamp);
    reconcileInteractiveSpecs();
    selectFirstPanelIfNone();
    return {LoadOutcome::Kind::loaded, std::nullopt, {}};
}

PanelsStore::LoadOutcome PanelsStore::keepUnloadedFile(LoadOutcome::Kind kind, const QString& failure)
{
    m_saveBlockedReason = QStringLiteral("the panels file could not be loaded, so it is kept as it is");
    setPanels({});
    return {kind, std::nullopt, failure};
}

std::optional<QString> PanelsStore::makeEmergencyBackup(const QByteArray& bytes, QString* error) const
{
    const auto folder = m_services.backups.backupsDirectory(error);
    if (!folder)
        return std::nullopt;
    const QString copy = QDir(*folder).filePath(QStringLiteral("panels_emergency_") + PanelsFile::copyTime(m_services.clock.now())
                                                + QStringLiteral(".json"));
    if (!PanelsFile::writeCopy(copy, bytes, error))
        return std::nullopt;
    return copy;
}

// The backups folder first; where it cannot take the copy, the folder that holds the file itself.
std::optional<QString> PanelsStore::keepUndecodableFile(const QString& path, const QByteArray& bytes, QString* failure) const
{
    QString inBackups;
    if (const auto copy = makeEmergencyBackup(bytes, &inBackups))
        return copy;
    const QString beside = path + QStringLiteral(".damaged-") + PanelsFile::copyTime(m_services.clock.now());
    QString besideFailure;
    if (PanelsFile::writeCopy(beside, bytes, &besideFailure))
        return beside;
    *failure = QStringLiteral("in the backups folder (") + inBackups + QStringLiteral(") or beside it (") + besideFailure
               + QLatin1Char(')');
    return std::nullopt;
}

void PanelsStore::rememberPersisted(const QList<PanelDefinition>& panels, const std::optional<PanelsFile::Stamp>& stamp)
{
    m_persistedPanels = panels;
    m_persistedStamp = stamp;
}

bool PanelsStore::isPersisted(const QString& path) const
{
    return m_persistedStamp && m_persistedPanels == m_panels && PanelsFile::stamp(path) == m_persistedStamp;
}

void PanelsStore::save()
{
    if (!m_hasFinishedInitialLoad)
        return;
    if (m_saveBlockedReason) {
        saveFailed(*m_saveBlockedReason);
        return;
    }
    // One save at a time, so that each compares the file with the outcome of the one before:
    // changes made meanwhile are written by one more save once it is done.
    if (m_saveUnderWay) {
        m_saveAgain = true;
        return;
    }
    startSave();
}

void PanelsStore::startSave()
{
    const QString path = PanelsFile::location();
    if (isPersisted(path)) {
        saveSucceeded();
        return;
    }
    auto save = std::make_unique<SaveUnderWay>();
    if (!keepExternalChange(path, *save))
        return;
    backupBeforeSaveIfNeeded(path);
    save->number = ++m_savesAsked;
    save->panelCount = m_panels.size();
    save->written = m_files->write(path, m_panels, m_persistedPanels, save->externalCopy);
    auto* watcher = new QFutureWatcher<PanelsFileWorker::Written>(this);
    connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, number = save->number] {
        watcher->deleteLater();
        // waitForSaves() may have applied this outcome before it arrives here.
        if (m_saveUnderWay && m_saveUnderWay->number == number)
            finishSave();
    });
    watcher->setFuture(save->written);
    m_saveUnderWay = std::move(save);
}

void PanelsStore::waitForSaves()
{
    while (m_saveUnderWay) {
        m_saveUnderWay->written.waitForFinished();
        finishSave();
    }
    m_customSpecs->waitForWrites();
}

void PanelsStore::holdSaves(QFuture<void> released)
{
    m_files->holdSaves(released);
    m_customSpecs->holdWrites(std::move(released));
}

void PanelsStore::finishSave()
{
    const std::unique_ptr<SaveUnderWay> save = std::move(m_saveUnderWay);
    applySaved(*save);
    if (std::exchange(m_saveAgain, false))
        this->save();
    if (!m_saveUnderWay)
        emit savesWritten();
}

void PanelsStore::applySaved(const SaveUnderWay& save)
{
    const PanelsFileWorker::Written written = save.written.result();
    if (save.externalCopy) {
        if (written.copyFailure) {
            saveFailed(externalChangeNotKept(*written.copyFailure));
            return;
        }
        m_keptExternalStamp = save.externalCopy->file.stamp;
        showToast(QStringLiteral("Another program changed your panels file. Its version is kept in the backups "
                                 "folder as ")
                      + QFileInfo(save.externalCopy->path).fileName(),
                  Toast::Style::warning);
    }
    if (!written.ok) {
        reportSaveFailure(written.error, save.panelCount);
        saveFailed(written.error);
        return;
    }
    m_lastPersistedPanelCount = written.panels.size();
    rememberPersisted(written.panels, written.stamp);
    if (written.unwritable.isEmpty()) {
        saveSucceeded();
        return;
    }
    reportSaveFailure(written.unwritable.first().error, save.panelCount);
    savedWithout(written.unwritable);
}

// Another program (a sync client, a hand edit, a second start of this one) changed the file
// since it was last loaded or saved: its version is kept in the backups folder before the save
// replaces it, and where it cannot be kept, the save writes nothing.
bool PanelsStore::keepExternalChange(const QString& path, SaveUnderWay& save)
{
    if (!m_persistedStamp)
        return true;
    PanelsFile::OpenFile onDisk = PanelsFile::open(path);
    // A version kept already, whose save then failed, is not kept twice.
    if (onDisk.kind == PanelsFile::Bytes::Kind::missing || onDisk.stamp == *m_persistedStamp
        || onDisk.stamp == m_keptExternalStamp)
        return true;
    QString error;
    if (const auto folder = m_services.backups.backupsDirectory(&error)) {
        const QString name = QStringLiteral("panels_external_") + PanelsFile::copyTime(m_services.clock.now())
                             + QStringLiteral(".json");
        save.externalCopy = PanelsFileWorker::KeptCopy{std::move(onDisk), QDir(*folder).filePath(name)};
        return true;
    }
    saveFailed(externalChangeNotKept(error));
    return false;
}

void PanelsStore::saveSucceeded()
{
    if (!m_saveFailure)
        return;
    m_saveFailure.reset();
    const auto toast = m_services.toasts.currentToast();
    if (toast && (toast->message.startsWith(saveFailedToast) || toast->message.startsWith(panelNotSavedToast)))
        m_services.toasts.dismiss();
}

void PanelsStore::saveFailed(const QString& reason)
{
    warnOfUnsavedChanges(reason, saveFailedToast + reason);
}

// The file holds every other panel; the warning names the panel whose changes it lacks, and the
// value in it the file cannot hold.
void PanelsStore::savedWithout(const QList<PanelsFile::Unwritable>& panels)
{
    QString names = panelNotSavedToast + panels.first().title + QLatin1Char('"');
    if (panels.size() > 1)
        names += QStringLiteral(" and %1 more").arg(panels.size() - 1);
    const QString message = names + QStringLiteral(" not saved: ") + panels.first().error;
    warnOfUnsavedChanges(message, message);
}

void PanelsStore::warnOfUnsavedChanges(const QString& reason, const QString& toast)
{
    if (!m_saveFailure)
        showToast(toast, Toast::Style::warning);
    m_saveFailure = reason;
}

void PanelsStore::backupBeforeSaveIfNeeded(const QString& panelsFile)
{
    if (!QFileInfo::exists(panelsFile))
        return;
    const qsizetype incoming = m_panels.size();
    if (m_lastPersistedPanelCount && incoming < *m_lastPersistedPanelCount) {
        const qsizetype old = *m_lastPersistedPanelCount;
        if (old - incoming >= 3 || 2 * incoming < old) {
            takeSnapshot(panelsFile, BackupManager::SnapshotReason::beforePanelsRemoved);
            return;
        }
    }
    // The automatic snapshot being written does not show among the snapshots yet.
    if (!m_files->isWritingAutomatic() && m_services.backups.isAutomaticBackupDue())
        takeSnapshot(panelsFile, BackupManager::SnapshotReason::automatic);
}

BackupManager::SnapshotSource PanelsStore::snapshotSource(const QString& panelsFile) const
{
    BackupManager::SnapshotSource source{PanelsFile::open(panelsFile), std::nullopt};
    // While the file is the version last loaded or saved, its panels are the ones kept from then.
    if (m_persistedStamp && source.file.stamp == *m_persistedStamp)
        source.panels = m_persistedPanels;
    return source;
}

void PanelsStore::takeSnapshot(const QString& panelsFile, BackupManager::SnapshotReason reason)
{
    if (auto job = m_services.backups.prepareSnapshot(snapshotSource(panelsFile), reason))
        m_files->snapshot(std::move(*job));
}

PanelsStore::ManualBackup PanelsStore::backupNow()
{
    // The backup the user asks for holds every change made before.
    waitForSaves();
    const QString path = PanelsFile::location();
    if (!QFileInfo::exists(path))
        return ManualBackup::noPanelsFile;
    const auto job = m_services.backups.prepareSnapshot(snapshotSource(path), BackupManager::SnapshotReason::manual);
    return job && m_files->snapshotNow(*job) ? ManualBackup::written : ManualBackup::failed;
}

void PanelsStore::waitForSnapshots()
{
    m_files->waitForDone();
}

std::optional<InteractivePanelSpec> PanelsStore::customInteractiveSpec(const QString& panelID) const
{
    return m_customSpecs->spec(panelID);
}

void PanelsStore::storeCustomInteractiveSpec(const InteractivePanelSpec& spec, const QString& panelID)
{
    m_customSpecs->store(spec, panelID);
}

bool PanelsStore::applyCustomInteractiveSpec(const QString& panelID)
{
    const qsizetype index = indexOfPanel(panelID);
    if (index < 0)
        return false;
    if (m_panels.at(index).kind == PanelKind::interactive && m_panels.at(index).interactiveSpec)
        return false;
    const auto stored = customInteractiveSpec(panelID);
    if (!stored)
        return false;
    m_panels[index].kind = PanelKind::interactive;
    m_panels[index].interactiveSpec = *stored;
    emit panelsChanged();
    save();
    return true;
}

// The stored specifications are read once and the repaired panels saved once, however many
// panels the launch finds broken.
void PanelsStore::reconcileInteractiveSpecs()
{
    const auto& specs = m_customSpecs->stored();
    if (!specs)
        return;
    bool repaired = false;
    for (qsizetype index = 0; index < m_panels.size(); ++index) {
        // Read without writing, so that a launch with nothing to repair keeps the one list.
        const PanelDefinition& panel = m_panels.at(index);
        const bool brokenInteractive = panel.kind == PanelKind::interactive && !panel.interactiveSpec;
        const bool emptyStandard = panel.kind == PanelKind::standard && panel.buttons.isEmpty();
        // Like a repair by id, only the first panel with an id is repaired.
        if (!(brokenInteractive || emptyStandard) || !specs->contains(panel.id) || indexOfPanel(panel.id) != index)
            continue;
        const InteractivePanelSpec spec = specs->value(panel.id);
        PanelDefinition& repairedPanel = m_panels[index];
        repairedPanel.kind = PanelKind::interactive;
        repairedPanel.interactiveSpec = spec;
        repaired = true;
    }
    if (repaired) {
        emit panelsChanged();
        save();
    }
}
