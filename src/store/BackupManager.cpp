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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

#include <unistd.h>

namespace {

const QString timestampPattern = QStringLiteral("yyyy-MM-dd HH-mm-ss");
const QString versionSuffix = QStringLiteral(".backup.vtp");
constexpr qsizetype maximumNameLength = 200;

QString suffix(BackupManager::SnapshotReason reason)
{
    switch (reason) {
    case BackupManager::SnapshotReason::automatic: return {};
    case BackupManager::SnapshotReason::manual: return QStringLiteral(" (manual)");
    case BackupManager::SnapshotReason::beforePanelsRemoved: return QStringLiteral(" (before panels removed)");
    }
    return {};
}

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

bool isWritableFolder(const QString& path)
{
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
    const auto latest = latestSnapshotDate();
    if (!latest)
        return true;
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
    const auto folder = backupsDirectory();
    if (!folder)
        return std::nullopt;
    const QDir snapshots(QDir(*folder).filePath(snapshotsDirectoryName));
    const QString snapshot = firstFreeName(snapshots, timestampString() + suffix(reason), QString());
    if (!QDir().mkpath(snapshot))
        return std::nullopt;

    QFile source(panelsFile);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError
        || !AtomicFile::write(QDir(snapshot).filePath(QStringLiteral("panels.json")), bytes))
        return std::nullopt;

    writePanelFiles(snapshot, bytes);
    if (reason == SnapshotReason::automatic)
        pruneSnapshots(snapshots.path());
    return snapshot;
}

void BackupManager::writePanelFiles(const QString& folder, const QByteArray& panelsJson) const
{
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(panelsJson);
    if (!panels.ok() || panels.value().isEmpty())
        return;
    const QDir panelFolder(QDir(folder).filePath(panelHistoryDirectoryName));
    QDir().mkpath(panelFolder.path());
    for (const PanelDefinition& panel : panels.value()) {
        const auto json = prettyPanel(panel);
        if (json)
            AtomicFile::write(firstFreeName(panelFolder, sanitizedFileName(panel.title), QStringLiteral(".vtp")), *json);
    }
}

void BackupManager::savePanelVersion(const PanelDefinition& panel) const
{
    const auto folder = backupsDirectory();
    if (!folder)
        return;
    const QDir history(QDir(*folder).filePath(panelHistoryDirectoryName + QLatin1Char('/') + sanitizedFileName(panel.title)));
    if (!QDir().mkpath(history.path()))
        return;
    const auto json = prettyPanel(panel);
    if (!json || !AtomicFile::write(firstFreeName(history, timestampString(), versionSuffix), *json))
        return;
    prunePanelVersions(history.path());
}

QString BackupManager::sanitizedFileName(const QString& title)
{
    static const QString forbidden = QStringLiteral(":/\\?%*|\"<>");
    QString name = title;
    for (QChar& c : name) {
        if (forbidden.contains(c))
            c = QLatin1Char('_');
    }
    name = leadingGraphemes(trimmedWhitespaceAndNewlines(name), maximumNameLength);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Untitled");
    return name;
}

QString BackupManager::timestampString() const
{
    return m_clock.now().toLocalTime().toString(timestampPattern);
}

QList<BackupManager::SnapshotFolder> BackupManager::snapshotFolders(const QString& snapshotsDirectory)
{
    QList<SnapshotFolder> folders;
    const QFileInfoList items = QDir(snapshotsDirectory).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                                        | QDir::NoDotAndDotDot);
    for (const QFileInfo& item : items) {
        const QDateTime date = QDateTime::fromString(item.fileName(), timestampPattern);
        if (date.isValid() && date.toString(timestampPattern) == item.fileName())
            folders.append({item.absoluteFilePath(), date});
    }
    std::stable_sort(folders.begin(), folders.end(),
                     [](const SnapshotFolder& a, const SnapshotFolder& b) { return a.date > b.date; });
    return folders;
}

void BackupManager::pruneSnapshots(const QString& snapshotsDirectory) const
{
    const QList<SnapshotFolder> folders = snapshotFolders(snapshotsDirectory);
    const qsizetype keepByCount = std::max(1, m_settings.backupsToRetain());
    const QDateTime now = m_clock.now().toLocalTime();
    const QDateTime dayLimit = now.addDays(-dailySnapshotDays);
    const QDateTime monthLimit = now.addMonths(-monthlySnapshotMonths);

    QSet<QDate> daysSeen;
    QSet<int> monthsSeen;
    for (qsizetype index = 0; index < folders.size(); ++index) {
        const QDateTime date = folders[index].date;
        bool keep = index < keepByCount;
        if (date >= dayLimit && !daysSeen.contains(date.date())) {
            daysSeen.insert(date.date());
            keep = true;
        }
        const int month = date.date().year() * 12 + date.date().month();
        if (date >= monthLimit && !monthsSeen.contains(month)) {
            monthsSeen.insert(month);
            keep = true;
        }
        if (keep)
            continue;
        const QFileInfo item(folders[index].path);
        if (item.isDir() && !item.isSymLink())
            QDir(item.filePath()).removeRecursively();
        else
            QFile::remove(item.filePath());
    }
}

QStringList BackupManager::panelVersionFiles(const QString& historyDirectory)
{
    QStringList names = QDir(historyDirectory).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                         | QDir::NoDotAndDotDot);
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
    for (qsizetype index = versionsPerPanel; index < files.size(); ++index)
        QFile::remove(files[index]);
}
