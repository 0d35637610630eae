#include "app/updates/ProgramUpdater.h"

#include "app/updates/Appcast.h"
#include "app/updates/UpdaterDefaults.h"
#include "platform/alert/Alert.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/network/NetworkModule.h"
#include "platform/workspace/Workspace.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

namespace {

const QString lastCheckKey = QStringLiteral("updater.lastCheckTime");

QString failureReason(const HttpResult& result)
{
    switch (result.failure) {
    case HttpResult::Failure::tooLarge:
        return QStringLiteral("The update feed is too large.");
    case HttpResult::Failure::insecureRedirect:
        return QStringLiteral("The update feed redirected to an address that is not secure.");
    case HttpResult::Failure::timedOut:
        return QStringLiteral("The update server did not answer in time.");
    case HttpResult::Failure::none:
    case HttpResult::Failure::error:
        break;
    }
    return result.errorString;
}

} // namespace

ProgramUpdater::ProgramUpdater(UpdaterServices services, QObject* parent) : QObject(parent), m_services(std::move(services))
{
}

ProgramUpdater::~ProgramUpdater() = default;

ProgramUpdater& ProgramUpdater::shared()
{
    static ProgramUpdater* updater =
        new ProgramUpdater(UpdaterServices::program(Clock::system(), UserDefaults::standard()), QCoreApplication::instance());
    return *updater;
}

QString ProgramUpdater::appcastURLString(const QString& feedAddress, const QDateTime& localNow)
{
    return feedAddress + QStringLiteral("?v=") + localNow.toString(QStringLiteral("yyyyMMddHH"));
}

QString ProgramUpdater::appcastURLString() const
{
    return appcastURLString(m_services.feedAddress, m_services.clock.now().toLocalTime());
}

bool ProgramUpdater::automaticallyChecksForUpdates() const
{
    return UpdaterDefaults(m_services.defaults).automaticallyChecks();
}

void ProgramUpdater::setAutomaticallyChecksForUpdates(bool value)
{
    UpdaterDefaults(m_services.defaults).setAutomaticallyChecks(value);
    scheduleNextCheck();
}

bool ProgramUpdater::automaticallyDownloadsUpdates() const
{
    return UpdaterDefaults(m_services.defaults).automaticallyDownloads();
}

void ProgramUpdater::setAutomaticallyDownloadsUpdates(bool value)
{
    UpdaterDefaults(m_services.defaults).setAutomaticallyDownloads(value);
}

void ProgramUpdater::start()
{
    scheduleNextCheck();
}

// The next check is a day after the last one, or at once when that has passed.
void ProgramUpdater::scheduleNextCheck()
{
    m_nextCheck.cancel();
    if (!automaticallyChecksForUpdates() || m_services.feedAddress.isEmpty())
        return;
    const QDateTime last = QDateTime::fromString(m_services.defaults.stringValue(lastCheckKey), Qt::ISODate);
    const QDateTime now = m_services.clock.now();
    qint64 wait = 0;
    if (last.isValid() && last <= now)
        wait = std::max<qint64>(0, now.msecsTo(last.addSecs(std::chrono::seconds(checkInterval).count())));
    m_nextCheck = m_services.clock.schedule(std::chrono::milliseconds(wait), [this] { check(false); });
}

void ProgramUpdater::checkForUpdates()
{
    check(true);
}

void ProgramUpdater::checkForUpdatesFromMenu()
{
    const QUrl feed(m_services.feedAddress);
    if (feed.isValid() && !feed.scheme().isEmpty()) {
        // Only the request counts; its answer, or its failure, is dropped.
        network().send(getFeed(feed), nullptr, [](const HttpResult&) {});
    }
    checkForUpdates();
}

HttpClient& ProgramUpdater::network()
{
    if (!m_network)
        m_network = m_services.network.createClient();
    return *m_network;
}

// A redirect is followed only to another secure address.
HttpRequest ProgramUpdater::get(const QUrl& url) const
{
    HttpRequest request;
    request.url = url;
    request.headers = {{QByteArrayLiteral("User-Agent"), userAgent.toUtf8()}};
    request.redirects = HttpRequest::Redirects::onlySecure;
    request.timeout = m_services.timeout;
    return request;
}

HttpRequest ProgramUpdater::getFeed(const QUrl& url) const
{
    HttpRequest request = get(url);
    request.sizeLimit = m_services.feedSizeLimit;
    return request;
}

void ProgramUpdater::check(bool userInitiated)
{
    // A check asked for during a scheduled one waits for that one's answer and shows it.
    m_userWaiting = m_userWaiting || userInitiated;
    if (m_checking)
        return;
    const QUrl url(appcastURLString(), QUrl::StrictMode);
    if (m_services.feedAddress.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        if (std::exchange(m_userWaiting, false))
            showNotSetUp();
        return;
    }
    m_checking = true;
    auto feed = std::make_shared<QByteArray>();
    network().send(
        getFeed(url), [feed](const QByteArray& data) { feed->append(data); },
        [this, feed](const HttpResult& result) { feedArrived(result, *feed, std::exchange(m_userWaiting, false)); });
}

void ProgramUpdater::feedArrived(const HttpResult& result, const QByteArray& feed, bool userInitiated)
{
    m_checking = false;
    m_services.defaults.set(lastCheckKey, m_services.clock.now().toString(Qt::ISODate));
    scheduleNextCheck();
    const auto finish = qScopeGuard([this] { emit checkFinished(); });
    if (result.failure != HttpResult::Failure::none) {
        if (userInitiated)
            showError(failureReason(result));
        return;
    }
    QString error;
    const std::optional<QList<AppcastItem>> items = Appcast::parse(feed, &error);
    if (!items) {
        if (userInitiated)
            showError(error);
        return;
    }
    if (const std::optional<AppcastItem> newest = Appcast::newestAbove(*items, m_services.currentVersion)) {
        offer(*newest);
        return;
    }
    if (userInitiated) {
        Alert::run({QStringLiteral("You're up to date!"),
                    QStringLiteral("Vantrel %1 is currently the newest version available.").arg(m_services.currentVersion),
                    Alert::Style::informational, {QStringLiteral("OK")}, {}});
    }
}

void ProgramUpdater::offer(const AppcastItem& item)
{
    if (automaticallyDownloadsUpdates() && item.downloadUrl.isValid() && !item.downloadUrl.isEmpty()) {
        download(item);
        return;
    }
    const QString answer = Alert::run(
        {QStringLiteral("A new version of Vantrel is available!"),
         QStringLiteral("Vantrel %1 is now available—you have %2. Would you like to download it now?")
             .arg(item.displayVersion, m_services.currentVersion),
         Alert::Style::informational, {QStringLiteral("Download"), QStringLiteral("Remind Me Later")}, {}});
    if (answer != u"Download")
        return;
    m_services.workspace.openUrl(item.downloadUrl.isEmpty() ? item.link : item.downloadUrl);
}

void ProgramUpdater::download(const AppcastItem& item)
{
    QString name = QFileInfo(item.downloadUrl.path()).fileName();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("Vantrel-") + item.displayVersion;
    const QString path = QDir(m_services.downloadsFolder).filePath(name);
    auto file = std::make_shared<QSaveFile>(path);
    if (!QDir().mkpath(m_services.downloadsFolder) || !file->open(QIODevice::WriteOnly)) {
        showError(QStringLiteral("The update could not be saved in %1.").arg(m_services.downloadsFolder));
        return;
    }
    const auto save = [file](const QByteArray& data) { file->write(data); };
    network().send(get(item.downloadUrl), save, [this, file, item, path](const HttpResult& result) {
        if (result.failure != HttpResult::Failure::none || !file->commit()) {
            showError(result.failure != HttpResult::Failure::none ? failureReason(result)
                                                                  : QStringLiteral("The update could not be saved."));
            return;
        }
        Alert::run({QStringLiteral("A new version of Vantrel has been downloaded"),
                    QStringLiteral("Vantrel %1 was saved to %2. Install it when it suits you.").arg(item.displayVersion, path),
                    Alert::Style::informational, {QStringLiteral("OK")}, {}});
    });
}

void ProgramUpdater::showNotSetUp()
{
    Alert::run({QStringLiteral("Updates Are Not Set Up"),
                QStringLiteral("No update feed address is configured, so Vantrel cannot check for updates."),
                Alert::Style::informational, {QStringLiteral("OK")}, {}});
}

void ProgramUpdater::showError(const QString& reason)
{
    Alert::run({QStringLiteral("Update Error!"),
                QStringLiteral("An error occurred while checking for updates. ") + reason, Alert::Style::warning,
                {QStringLiteral("OK")}, {}});
}
