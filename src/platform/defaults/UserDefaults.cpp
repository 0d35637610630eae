#include "platform/defaults/UserDefaults.h"

#include "platform/defaults/UserDefaultsCodec.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/paths/AppPaths.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

bool stringMeansTrue(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    while (i < text.size() && text.at(i) == QLatin1Char('0'))
        ++i;
    if (i == text.size())
        return false;
    const QChar c = text.at(i).toUpper();
    return c == QLatin1Char('Y') || c == QLatin1Char('T') || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
}

} // namespace

const QString UserDefaults::cannotSaveNotification = QStringLiteral("UserDefaultsCannotSave");

UserDefaults::UserDefaults(QString filePath) : m_filePath(std::move(filePath))
{
    load();
}

UserDefaults& UserDefaults::standard()
{
    static UserDefaults defaults(QDir(AppPaths::configDirectory()).filePath(QStringLiteral("defaults.json")));
    return defaults;
}

QString UserDefaults::filePath() const
{
    return m_filePath;
}

UserDefaults::LoadState UserDefaults::loadState() const
{
    return m_loadState;
}

QVariant UserDefaults::object(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.value(key);
}

bool UserDefaults::contains(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    return m_values.contains(key);
}

void UserDefaults::set(const QString& key, const QVariant& value)
{
    const QVariant normalised = UserDefaultsCodec::normalised(value);
    if (!UserDefaultsCodec::isStorable(normalised))
        return;
    QMutexLocker lock(&m_mutex);
    // Windows put back their frames at every end of the program, unchanged as a rule: rewriting
    // a settings file that holds large sheets for that alone held the end for over a second.
    if (m_values.contains(key) && UserDefaultsCodec::isSameStoredValue(m_values.value(key), normalised))
        return;
    m_values.insert(key, normalised);
    persist();
}

void UserDefaults::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    m_values.remove(key);
    persist();
}

void UserDefaults::waitForWrites()
{
    m_writer.waitForWrites();
}

void UserDefaults::holdWrites(QFuture<void> released)
{
    m_writer.hold(std::move(released));
}

bool UserDefaults::boolValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool();
    case QMetaType::LongLong:
        return value.toLongLong() != 0;
    case QMetaType::Double:
        return value.toDouble() != 0.0;
    case QMetaType::QString:
        return stringMeansTrue(value.toString());
    default:
        return false;
    }
}

double UserDefaults::doubleValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::Bool:
        return value.toBool() ? 1.0 : 0.0;
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    case QMetaType::QString: {
        bool ok = false;
        const double d = value.toString().trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

QString UserDefaults::stringValue(const QString& key) const
{
    const QVariant value = object(key);
    switch (value.typeId()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toString();
    default:
        return {};
    }
}

QByteArray UserDefaults::dataValue(const QString& key) const
{
    const QVariant value = object(key);
    if (value.typeId() == QMetaType::QByteArray)
        return value.toByteArray();
    if (value.typeId() == QMetaType::QString)
        return value.toString().toUtf8();
    return {};
}

void UserDefaults::load()
{
    // Before this store's first write, and no other store writes its file: a temporary file of
    // ours for it found now is one that a killed write left.
    AtomicFile::removeUnfinishedWrites(m_filePath);
    const RegularFile::Contents file = RegularFile::read(m_filePath, maximumFileBytes);
    switch (file.status) {
    case RegularFile::Status::absent:
        return;
    case RegularFile::Status::notRegular:
        refuse();
        return;
    case RegularFile::Status::tooLarge:
        setAside(QStringLiteral("too-large"));
        return;
    case RegularFile::Status::unreadable:
        setAside(QStringLiteral("unreadable"));
        return;
    case RegularFile::Status::read:
        break;
    }

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        setAside(QStringLiteral("corrupt"));
        return;
    }
    QVariantMap values;
    const QJsonObject root = document.object();
    for (auto it = root.begin(); it != root.end(); ++it) {
        auto decoded = UserDefaultsCodec::decode(it.value());
        if (!decoded) {
            setAside(QStringLiteral("corrupt"));
            return;
        }
        values.insert(it.key(), *decoded);
    }
    m_values = values;
}

// A file we cannot read is kept under a new name so that nothing the user had is overwritten.
void UserDefaults::setAside(const QString& reason)
{
    m_loadState = LoadState::setAside;
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    const QString aside = m_filePath + QLatin1Char('.') + reason + QLatin1Char('-') + stamp;
    const bool kept = QFile::rename(m_filePath, aside) || QFile::copy(m_filePath, aside);
    qWarning().noquote() << QStringLiteral("Vantrel: the settings file %1 cannot be used (%2); %3 Settings start from their defaults.")
                                .arg(m_filePath, reason,
                                     kept ? QStringLiteral("it was kept as %1.").arg(aside)
                                          : QStringLiteral("it could not be kept aside and will be replaced."));
}

// Moving a FIFO or a device aside, or writing over it, would undo what someone set up on
// purpose; this run leaves it alone.
void UserDefaults::refuse()
{
    m_loadState = LoadState::refused;
    qWarning().noquote() << QStringLiteral("Vantrel: the settings file %1 is not a regular file and is left as it is; "
                                           "settings start from their defaults and are not saved in this run.")
                                .arg(m_filePath);
}

void UserDefaults::persist()
{
    if (m_loadState == LoadState::refused) {
        // Standard error heard why when the file was refused.
        reportUnsaved({});
        return;
    }
    m_writer.write(m_values);
}

void UserDefaults::writeFile(const QVariantMap& values)
{
    QJsonObject root;
    for (auto it = values.begin(); it != values.end(); ++it)
        root.insert(it.key(), *UserDefaultsCodec::encode(it.value()));

    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    QString error;
    if (!AtomicFile::write(m_filePath, QJsonDocument(root).toJson(QJsonDocument::Indented), &error))
        reportUnsaved(error);
}

// Once per run: every later change fails for the same reason, and saying so each time would
// only repeat it.
void UserDefaults::reportUnsaved(const QString& reason)
{
    if (m_unsavedReported.exchange(true))
        return;
    if (!reason.isEmpty()) {
        qWarning().noquote() << QStringLiteral("Vantrel: settings cannot be saved to %1 (%2); changes are kept "
                                               "until the program ends.")
                                    .arg(m_filePath, reason);
    }
    NotificationCenter::shared().post(
        cannotSaveNotification,
        {{QStringLiteral("message"), QStringLiteral("Settings cannot be saved. Changes last until Vantrel quits.")}});
}
