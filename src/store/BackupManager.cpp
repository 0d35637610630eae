/*
 * Writes, finds and prunes the backups, using the file names themselves as the only record of when
 * each was made. A snapshot passes through two steps: prepareSnapshot() reads the settings and the
 * clock, then the static writeSnapshot() fills a staging folder, renames it and prunes. Single
 * panel versions take a shorter path, straight into a history folder named after the panel's
 * title. Pruning and the due check look only at names that are a bare timestamp, while the search
 * for files to restore accepts any name that starts with one.
 */
#include "store/BackupManager.h"

#include "model/document/JsonWriter.h"
#include "model/document/PanelDefinition.h"
#include "model/document/PanelListCodec.h"
#include "model/settings/SettingsManager.h"
#include "model/text/GraphemeCount.h"
#include "model/text/Trimming.h"
#include "platform/clock/Clock.h"
#include "platform/files/AtomicFile.h"
#include "platform/paths/AppPaths.h"
#include "store/PanelsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <unistd.h>

namespace {

// Each part has a fixed width and the largest unit comes first, so names sorted as text are sorted
// by time, and the first 19 characters of a name are its timestamp. Changing the pattern would
// hide existing snapshots from pruning and restoring.
const QString timestampPattern = QStringLiteral("yyyy-MM-dd HH-mm-ss");
const QString versionSuffix = QStringLiteral(".backup.vtp");
const QString incompleteSuffix = QStringLiteral(".incomplete");
constexpr qsizetype maximumNameLength = 200;

// A suffix does more than inform: a name that carries one is no bare timestamp, so
// snapshotFolders() passes over it. Such snapshots are therefore never pruned and do not put off
// the next automatic one.
QString suffix(BackupManager::SnapshotReason reason)
{
    switch (reason) {
    case BackupManager::SnapshotReason::automatic: return {};
    case BackupManager::SnapshotReason::manual: return QStringLiteral(" (manual)");
    case BackupManager::SnapshotReason::beforePanelsRemoved: return QStringLiteral(" (before panels removed)");
    }
    return {};
}

// The least age in seconds the latest snapshot must have before another is due; none means that no
// age makes one due.
std::optional<double> intervalSeconds(BackupInterval interval)
{
    switch (interval) {
    case BackupInterval::onChange: return BackupManager::onChangeMinimumInterval;
    case BackupInterval::daily: return 86'400.0;
    case BackupInterval::weekly: return 604'800.0;
    case BackupInterval::manual: return std::nullopt;
    }
    return std::nullopt;
}

// `base` + `extension`, or `base` + " n" + `extension` for the first free n from 2.
QString firstFreeName(const QDir& folder, const QString& base, const QString& extension)
{
    QString name = base + extension;
    for (int n = 2; QFileInfo::exists(folder.filePath(name)); ++n)
        name = base + QLatin1Char(' ') + QString::number(n) + extension;
    return folder.filePath(name);
}

std::optional<QByteArray> prettyPanel(const PanelDefinition& panel)
{
    JsonWriter::Style style;
    style.indented = true;
    style.escapeSlashes = true;
    const JsonResult<QByteArray> json = JsonWriter::textOf(panel, style);
    if (!json.ok())
        return std::nullopt;
    return json.value();
}

// Inside a snapshot folder that is still being filled, nobody sees a file until the folder takes
// its name, so the files are written in place. Only "panels.json" is waited onto the disk: the
// readable copies can be made again from it, and waiting for each of thousands of them made a
// snapshot take most of a minute.
bool writeFile(const QString& path, const QByteArray& bytes, bool durably)
{
    QFile file(path);
    // The flush has to come before fdatasync(), which covers only what has left QFile's own
    // buffer. A short write counts as a failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush()
           && (!durably || ::fdatasync(file.handle()) == 0);
}

// One readable file per panel, in the order of the list, in the snapshot's "Panels" folder.
void writePanelFiles(const QString& folder, const QList<PanelDefinition>& panels)
{
    if (panels.isEmpty())
        return;
    const QDir panelFolder(QDir(folder).filePath(BackupManager::panelHistoryDirectoryName));
    QDir().mkpath(panelFolder.path());
    // The folder starts empty, so the names written so far are all that can be taken.
    QSet<QString> taken;
    for (const PanelDefinition& panel : panels) {
        const auto json = prettyPanel(panel);
        // A panel that cannot be written as JSON is left out and the others still get their files.
        if (!json)
            continue;
        const QString base = BackupManager::sanitizedFileName(panel.title);
        QString name = base + QStringLiteral(".vtp");
        // Two panels titled "Work" become "Work.vtp" and "Work 2.vtp". Without the check the
        // second would overwrite the first.
        for (int n = 2; taken.contains(name); ++n)
            name = base + QLatin1Char(' ') + QString::number(n) + QStringLiteral(".vtp");
        if (writeFile(panelFolder.filePath(name), *json, false))
            taken.insert(name);
    }
}

QList<PanelDefinition> decodedPanels(const QByteArray& panelsJson)
{
    // Bytes that do not decode give an empty list: the snapshot then holds "panels.json" alone,
    // still an exact copy.
    JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(panelsJson);
    return panels.ok() ? std::move(panels).value() : QList<PanelDefinition>();
}

// File names may hold at most 255 bytes; this leaves room for " 99" and ".backup.vtp".
constexpr qsizetype maximumNameBytes = 240;

// The leading whole characters of `name` whose file-system form fits maximumNameBytes.
QString fittingFileSystemName(QString name)
{
    // The limit is in bytes, so the encoded form is measured again after each character dropped.
    // In UTF-8, 200 characters of 3 bytes take 600 bytes and shrink to 80 characters, which is 240
    // bytes.
    for (qsizetype count = graphemeCount(name); QFile::encodeName(name).size() > maximumNameBytes;)
        name = leadingGraphemes(name, --count);
    return name;
}

bool isWritableFolder(const QString& path)
{
    // Adding entries to a folder takes the right to write to it and the right to search it.
    return ::access(QFile::encodeName(path).constData(), W_OK | X_OK) == 0;
}

} // namespace

BackupManager::BackupManager(SettingsManager& settings, Clock& clock) : m_settings(settings), m_clock(clock) {}

BackupManager& BackupManager::shared()
{
    static BackupManager manager(SettingsManager::shared(), Clock::system());
    return manager;
}

std::optional<QString> BackupManager::backupsDirectory(QString* error) const
{
    if (const auto custom = m_settings.customBackupLocation()) {
        // A custom folder that cannot be used is passed over without setting `error`; only a
        // failure of the default reports one.
        if (!custom->isEmpty() && QDir().mkpath(*custom) && isWritableFolder(*custom))
            return QDir::cleanPath(*custom);
    }
    const auto folder = defaultBackupsDirectory(error);
    if (!folder)
        return std::nullopt;
    if (!QDir().mkpath(*folder)) {
        if (error)
            *error = QStringLiteral("The backups folder could not be created: ") + *folder;
        return std::nullopt;
    }
    return folder;
}

std::optional<QString> BackupManager::defaultBackupsDirectory(QString* error) const
{
    const auto support = AppPaths::applicationSupportDirectory();
    if (!support) {
        if (error)
            *error = QStringLiteral("No folder for application data was found.");
        return std::nullopt;
    }
    return QDir(*support).filePath(QStringLiteral("Vantrel/Backups"));
}

bool BackupManager::isAutomaticBackupDue() const
{
    if (!m_settings.autoBackupEnabled())
        return false;
    const auto interval = intervalSeconds(m_settings.backupInterval());
    if (!interval)
        return false;
    // None stands for "no snapshot yet" and also for "no backups folder". Both count as due, and
    // prepareSnapshot() then finds out about the folder by itself.
    const auto latest = latestSnapshotDate();
    if (!latest)
        return true;
    // With an interval of 300, a snapshot 299.9 seconds old is not due for a successor and one 300
    // seconds old is. Names hold whole seconds, so the age is counted from the start of the
    // second.
    return double(latest->msecsTo(m_clock.now())) / 1000.0 >= *interval;
}

std::optional<QDateTime> BackupManager::latestSnapshotDate() const
{
    const auto folder = backupsDirectory();
    if (!folder)
        return std::nullopt;
    const auto snapshots = snapshotFolders(QDir(*folder).filePath(snapshotsDirectoryName));
    if (snapshots.isEmpty())
        return std::nullopt;
    return snapshots.first().date;
}

std::optional<QString> BackupManager::createSnapshot(const QString& panelsFile, SnapshotReason reason) const
{
    // No panels are passed along, so writeSnapshot() decodes them from the bytes it copies.
    const auto job = prepareSnapshot({PanelsFile::open(panelsFile), std::nullopt}, reason);
    return job ? writeSnapshot(*job) : std::nullopt;
}

std::optional<BackupManager::SnapshotJob> BackupManager::prepareSnapshot(SnapshotSource source,
                                                                          SnapshotReason reason) const
{
    const auto folder = backupsDirectory();
    if (!folder)
        return std::nullopt;
    SnapshotJob job;
    job.reason = reason;
    job.snapshotsDirectory = QDir(*folder).filePath(snapshotsDirectoryName);
    job.name = timestampString() + suffix(reason);
    job.source = std::move(source);
    if (reason == SnapshotReason::automatic)
        job.retention = retention();
    return job;
}

std::optional<QString> BackupManager::writeSnapshot(const SnapshotJob& job)
{
    const QDir snapshots(job.snapshotsDirectory);
    const QString snapshot = firstFreeName(snapshots, job.name, QString());
    // Filled under a name that is no snapshot's and renamed once complete, so a snapshot that
    // fails half-way (or a crash) never passes for the latest one.
    const QString staging = snapshots.filePath(QLatin1Char('.') + QFileInfo(snapshot).fileName() + incompleteSuffix);
    // A crash may have left a staging folder of this name; its files would mix with the new ones,
    // and writePanelFiles() counts on an empty folder.
    QDir(staging).removeRecursively();
    if (!QDir().mkpath(staging))
        return std::nullopt;
    const PanelsFile::Bytes source = PanelsFile::readBytes(job.source.file);
    // "panels.json" is what makes the snapshot worth having, so without it the whole attempt is
    // dropped. The readable copies that follow may fail without any effect on the result.
    if (source.kind != PanelsFile::Bytes::Kind::read
        || !writeFile(QDir(staging).filePath(QStringLiteral("panels.json")), source.bytes, true)) {
        QDir(staging).removeRecursively();
        return std::nullopt;
    }
    writePanelFiles(staging, job.source.panels ? *job.source.panels : decodedPanels(source.bytes));
    // Staging and final name lie in the same folder, so this is a plain rename with no copying,
    // and the snapshot appears with all its files at once.
    if (!QDir().rename(staging, snapshot)) {
        QDir(staging).removeRecursively();
        return std::nullopt;
    }
    // The one wait for the disk besides "panels.json": the snapshot's name.
    AtomicFile::syncFolderOf(snapshot);
    // Pruning waits until the new snapshot has its name: a failed attempt returns earlier and
    // costs no older snapshot.
    if (job.retention)
        pruneSnapshots(snapshots.path(), *job.retention);
    return snapshot;
}

void BackupManager::savePanelVersion(const PanelDefinition& panel) const
{
    const auto folder = backupsDirectory();
    if (!folder)
        return;
    // The title alone picks the history folder, so panels whose titles give the same file name
    // share one history and its limit, and a renamed panel starts a new one.
    const QDir history(QDir(*folder).filePath(panelHistoryDirectoryName + QLatin1Char('/') + sanitizedFileName(panel.title)));
    if (!QDir().mkpath(history.path()))
        return;
    const auto json = prettyPanel(panel);
    // A second version within the same second gets " 2" before the extension instead of replacing
    // the first.
    if (!json || !AtomicFile::write(firstFreeName(history, timestampString(), versionSuffix), *json))
        return;
    prunePanelVersions(history.path());
}

QString BackupManager::sanitizedFileName(const QString& title)
{
    static const QString forbidden = QStringLiteral(":/\\?%*|\"<>");
    // A name of maximumNameBytes holds no more UTF-16 units than that, so only that start of the
    // trimmed title can end up in it; one unit more shows whether its last character goes on.
    // A title of megabytes is so neither copied nor walked whole.
    const QStringView trimmed = trimmedWhitespaceAndNewlinesView(title);
    QString name = trimmed.first(std::min(trimmed.size(), maximumNameBytes + 1)).toString();
    // Each forbidden character is swapped for one other, so the length stays as it was: "a/b: c?"
    // becomes "a_b_ c_". With the slashes gone, the title cannot add a level to a path.
    for (QChar& c : name) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    name = fittingFileSystemName(leadingGraphemes(name, maximumNameLength));
    // An empty name or "." would stand for the containing folder itself and ".." for its parent. A
    // title of nothing but whitespace ends here too, as trimming leaves it empty.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return name;
}

QString BackupManager::timestampString() const
{
    // Local time, because the names are parsed back as local time when ages are worked out.
    return m_clock.now().toLocalTime().toString(timestampPattern);
}

QList<BackupManager::SnapshotFolder> BackupManager::snapshotFolders(const QString& snapshotsDirectory)
{
    QList<SnapshotFolder> folders;
    const QFileInfoList items = QDir(snapshotsDirectory).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                        | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        const QDateTime date = QDateTime::fromString(item.fileName(), timestampPattern);
        // Formatting the parsed date again must give the very same name, so nothing but the exact
        // form passes. Since pruning deletes what this returns, a looser test would put other
        // items at risk.
        if (date.isValid() && date.toString(timestampPattern) == item.fileName())
            folders.append({item.absoluteFilePath(), date});
    }
    // pruneSnapshots() and latestSnapshotDate() rely on this order: the index is the rank by age,
    // and the first item is the latest.
    std::stable_sort(folders.begin(), folders.end(),
                     [](const SnapshotFolder& a, const SnapshotFolder& b) { return a.date > b.date; });
    return folders;
}

BackupManager::Retention BackupManager::retention() const
{
    // A setting of 0 or less still keeps one, so pruning never removes the newest snapshot.
    return {std::max(1, m_settings.backupsToRetain()), m_clock.now().toLocalTime()};
}

void BackupManager::pruneSnapshots(const QString& snapshotsDirectory) const
{
    pruneSnapshots(snapshotsDirectory, retention());
}

// A snapshot stays if any of three rules holds: it is among the newest keepByCount, the newest of
// its day within the daily span, or the newest of its month within the monthly span. With a count
// of 1 and snapshots from today at 15:00, 12:00 and 09:00 and yesterday at 18:00 and 08:00, those
// of 15:00 and 18:00 stay.
void BackupManager::pruneSnapshots(const QString& snapshotsDirectory, const Retention& retention)
{
    const QList<SnapshotFolder> folders = snapshotFolders(snapshotsDirectory);
    const qsizetype keepByCount = retention.keepByCount;
    const QDateTime now = retention.now;
    // The limits carry the present time of day, so a snapshot 30 days and one hour old has already
    // left the daily rule.
    const QDateTime dayLimit = now.addDays(-dailySnapshotDays);
    const QDateTime monthLimit = now.addMonths(-monthlySnapshotMonths);

    QSet<QDate> daysSeen;
    QSet<int> monthsSeen;
    for (qsizetype index = 0; index < folders.size(); ++index) {
        const QDateTime date = folders[index].date;
        bool keep = index < keepByCount;
        // Going from new to old, the first snapshot met of a day is its newest. The day is marked
        // even if the count keeps the snapshot anyway, or an older one of that day would be kept
        // as well.
        if (date >= dayLimit && !daysSeen.contains(date.date())) {
            daysSeen.insert(date.date());
            keep = true;
        }
        // The year is part of the number, so the same month of two years stays apart: December
        // 2024 gives 24300 and January 2025 gives 24301.
        const int month = date.date().year() * 12 + date.date().month();
        if (date >= monthLimit && !monthsSeen.contains(month)) {
            monthsSeen.insert(month);
            keep = true;
        }
        if (keep)
            continue;
        const QFileInfo item(folders[index].path);
        // For a link only the link goes; removing recursively through it would empty the folder it
        // points to.
        if (item.isDir() && !item.isSymLink())
            QDir(item.filePath()).removeRecursively();
        else
            QFile::remove(item.filePath());
    }
}

QStringList BackupManager::snapshotPanelsFiles() const
{
    QStringList folders;
    // The default folder is searched even when a custom one is in use, as it may hold snapshots
    // from before. If both are the same, the cleaned path is listed once.
    for (const auto& folder : {backupsDirectory(), defaultBackupsDirectory()}) {
        if (folder && !folders.contains(QDir::cleanPath(*folder)))
            folders << QDir::cleanPath(*folder);
    }
    // Manual, forced and numbered snapshots start with their time as well.
    QList<SnapshotFolder> snapshots;
    for (const QString& folder : folders) {
        const QDir directory(QDir(folder).filePath(snapshotsDirectoryName));
        for (const QString& name : directory.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Only the start of the name is parsed, which lets suffixes and numbers through.
            // Staging folders start with a dot and do not pass.
            const QDateTime date = QDateTime::fromString(name.left(timestampPattern.size()), timestampPattern);
            if (date.isValid())
                snapshots.append({directory.filePath(name), date});
        }
    }
    std::sort(snapshots.begin(), snapshots.end(), [](const SnapshotFolder& a, const SnapshotFolder& b) {
        // Equal times are ordered by path to keep the result stable; in one folder "T 2", taken
        // after "T", comes before it.
        return a.date != b.date ? a.date > b.date : a.path > b.path;
    });
    QStringList files;
    for (const SnapshotFolder& snapshot : snapshots)
        files.append(QDir(snapshot.path).filePath(QStringLiteral("panels.json")));
    return files;
}

QStringList BackupManager::panelVersionFiles(const QString& historyDirectory)
{
    QStringList names = QDir(historyDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
    // Anything without the version suffix is ignored, and so never counted or deleted by
    // prunePanelVersions().
    names.erase(std::remove_if(names.begin(), names.end(),
                               [](const QString& name) { return !name.endsWith(versionSuffix); }),
                names.end());
    std::sort(names.begin(), names.end(), std::greater<QString>());
    QStringList paths;
    for (const QString& name : names)
        paths.append(QDir(historyDirectory).filePath(name));
    return paths;
}

void BackupManager::prunePanelVersions(const QString& historyDirectory)
{
    const QStringList files = panelVersionFiles(historyDirectory);
    // The list runs from new to old, so of 23 files those at 20, 21 and 22 are removed.
    for (qsizetype index = versionsPerPanel; index < files.size(); ++index)
        QFile::remove(files[index]);
}
