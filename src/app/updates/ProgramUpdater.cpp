/*
 * Asks the update feed for a newer release, on a daily timer or at the user's request, and offers
 * or downloads what it finds. Both ways in meet in check(), which lets one check run at a time;
 * its answer goes through feedArrived() to offer(), and from there to the browser or to download()
 * and downloadFinished(). m_checking marks a check under way, and m_userWaiting says whether its
 * errors and its "up to date" are shown. Transfers go through send(), which adds an overall time
 * limit. Handlers share their buffers and files by shared pointer, since they run after the method
 * that made them has returned.
 */
#include "app/updates/ProgramUpdater.h"

#include "app/updates/Appcast.h"
#include "app/updates/UpdateCheckProgressWindow.h"
#include "app/updates/UpdaterDefaults.h"
#include "platform/alert/Alert.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/network/NetworkModule.h"
#include "platform/workspace/Workspace.h"

#include "platform/files/DownloadFile.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <utility>

namespace {

const QString lastCheckKey = QStringLiteral("updater.lastCheckTime");
// Shared by the two places that can notice an oversized download, the client's own limit and the
// count kept in download(), so the user reads the same words either way.
const QString downloadTooLarge = QStringLiteral("The download was larger than the update, so it was stopped.");

// Failures without a wording of their own leave the switch and show the client's error string.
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

// Answers only the failures worded differently for a download; the rest goes on to
// failureReason().
QString downloadFailureReason(const HttpResult& result)
{
    switch (result.failure) {
    case HttpResult::Failure::tooLarge:
        return downloadTooLarge;
    case HttpResult::Failure::timedOut:
        return QStringLiteral("The download took too long.");
    case HttpResult::Failure::insecureRedirect:
    case HttpResult::Failure::none:
    case HttpResult::Failure::error:
        break;
    }
    return failureReason(result);
}

} // namespace

ProgramUpdater::ProgramUpdater(UpdaterServices services, QObject* parent) : QObject(parent), m_services(std::move(services))
{
}

ProgramUpdater::~ProgramUpdater()
{
    // The window has no parent to delete it. The QPointer is null when the window is already gone,
    // and deleting null does nothing.
    delete m_progress.data();
}

ProgramUpdater& ProgramUpdater::shared()
{
    // The application object becomes the parent and so deletes the updater; it has to exist before
    // the first call.
    static ProgramUpdater* updater =
        new ProgramUpdater(UpdaterServices::program(Clock::system(), UserDefaults::standard()), QCoreApplication::instance());
    return *updater;
}

// At 14:07 on 5 March 2025 the suffix is "?v=2025030514". Checks within one hour ask for the same
// address, and the next hour gives a new one.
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
    // Rescheduling cancels the old timer first, so switching off leaves none, while switching on
    // checks at once when the last check is over a day old.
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

// The client goes with its transfers and their callbacks; a download's partial file goes with them.
void ProgramUpdater::stop()
{
    closeProgress();
    m_nextCheck.cancel();
    m_network.reset();
}

// The next check is a day after the last one, or at once when that has passed.
void ProgramUpdater::scheduleNextCheck()
{
    m_nextCheck.cancel();
    if (!automaticallyChecksForUpdates() || m_services.feedAddress.isEmpty())
        return;
    const QDateTime last = QDateTime::fromString(m_services.defaults.stringValue(lastCheckKey), Qt::ISODate);
    const QDateTime now = m_services.clock.now();
    // The wait stays zero when no check was ever recorded or the recorded time lies in the future,
    // as after the clock was set back. Otherwise it is what is left of the day: a check 4 hours
    // ago gives 20 hours, one 30 hours ago gives zero through the max.
    qint64 wait = 0;
    if (last.isValid() && last <= now)
        wait = std::max<qint64>(0, now.msecsTo(last.addSecs(std::chrono::seconds(checkInterval).count())));
    m_nextCheck = m_services.clock.schedule(std::chrono::milliseconds(wait), [this] { check(false); });
}

void ProgramUpdater::checkForUpdates()
{
    check(true);
    // m_checking is still false when check() found no usable address, so no window comes up then.
    // The other two tests keep a repeated request from opening a second window or restarting the
    // delay.
    if (m_checking && !m_progress && !m_progressDue.isPending())
        m_progressDue = m_services.clock.schedule(progressDelay, [this] { showProgress(); });
}

void ProgramUpdater::showProgress()
{
    m_progress = new UpdateCheckProgressWindow;
    // Only `rejected` is connected, which is what lets closeProgress() take the window away by
    // accepting it.
    connect(m_progress, &QDialog::rejected, this, &ProgramUpdater::cancelCheck);
    m_progress->show();
}

// Accepting it tells nobody: only the user's own dismissal ends the check.
void ProgramUpdater::closeProgress()
{
    // A check that ends within the delay must also take back the window that has not opened yet.
    m_progressDue.cancel();
    if (UpdateCheckProgressWindow* window = std::exchange(m_progress, nullptr)) {
        window->accept();
        window->deleteLater();
    }
}

// Runs from the window's own signal, hence deleteLater() rather than delete. m_userWaiting has to
// be cleared before the abort: the finish handler reads it, and feedArrived() would otherwise
// report the abort as an error.
void ProgramUpdater::cancelCheck()
{
    if (UpdateCheckProgressWindow* window = std::exchange(m_progress, nullptr))
        window->deleteLater();
    m_userWaiting = false;
    network().abort(m_checkTransfer);
}

void ProgramUpdater::checkForUpdatesFromMenu()
{
    const QUrl feed(m_services.feedAddress);
    // An address without a scheme still parses as a valid relative URL, so validity alone is not
    // enough.
    if (feed.isValid() && !feed.scheme().isEmpty()) {
        // Only the request counts; its answer, or its failure, is dropped.
        send(getFeed(feed), m_services.checkTimeLimit, nullptr, [](const HttpResult&) {});
    }
    checkForUpdates();
}

HttpClient& ProgramUpdater::network()
{
    // stop() empties the pointer, so the client is fetched through here each time rather than kept
    // by callers.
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

// A server that sends a byte now and then keeps a transfer alive for ever: the request's own
// time-out only ends one in which nothing moves.
HttpClient::Transfer ProgramUpdater::send(const HttpRequest& request, std::chrono::milliseconds limit,
                                          HttpClient::DataHandler onData, HttpClient::FinishHandler onFinished)
{
    // Tells the finish handler that the deadline caused the abort, so that it can report a
    // time-out instead of whatever failure an abort gives.
    auto expired = std::make_shared<bool>(false);
    // Goes with the finish handler, so it never fires once the transfer is over or the client gone.
    auto deadline = std::make_shared<ScheduledTask>();
    const HttpClient::Transfer transfer = network().send(
        request, std::move(onData), [expired, deadline, onFinished = std::move(onFinished)](HttpResult result) {
            deadline->cancel();
            if (*expired)
                result.failure = HttpResult::Failure::timedOut;
            onFinished(result);
        });
    *deadline = m_services.clock.schedule(limit, [this, transfer, expired] {
        *expired = true;
        // The flag is set before the abort because the finish handler reads it. This task holds
        // `expired` but not `deadline`: holding the latter would make the task keep itself alive.
        network().abort(transfer);
    });
    return transfer;
}

void ProgramUpdater::check(bool userInitiated)
{
    // A check asked for during a scheduled one waits for that one's answer and shows it.
    m_userWaiting = m_userWaiting || userInitiated;
    if (m_checking)
        return;
    // The hour is part of the address, so it is built anew for each check.
    const QUrl url(appcastURLString(), QUrl::StrictMode);
    if (m_services.feedAddress.isEmpty() || !url.isValid() || url.scheme().isEmpty()) {
        // Taking the flag back here keeps a later scheduled check from passing for one the user
        // asked for.
        if (std::exchange(m_userWaiting, false))
            showNotSetUp();
        return;
    }
    m_checking = true;
    // Filled by the data handler and read by the finish handler, which both own it. m_userWaiting
    // is read only when the transfer ends, so a request made in the meantime still counts.
    auto feed = std::make_shared<QByteArray>();
    m_checkTransfer = send(
        getFeed(url), m_services.checkTimeLimit, [feed](const QByteArray& data) { feed->append(data); },
        [this, feed](const HttpResult& result) { feedArrived(result, *feed, std::exchange(m_userWaiting, false)); });
}

// The state is settled before any alert: the check is over, its window closed and the next one
// scheduled. The time is recorded for a failed or cancelled check too, so that one is also
// followed by a day's wait.
void ProgramUpdater::feedArrived(const HttpResult& result, const QByteArray& feed, bool userInitiated)
{
    m_checking = false;
    closeProgress();
    m_services.defaults.set(lastCheckKey, m_services.clock.now().toString(Qt::ISODate));
    scheduleNextCheck();
    // Emitted on every way out, after any alert or offer has returned.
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
    // An update is offered whoever started the check; only errors and "up to date" depend on the
    // user waiting.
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

// An item without a download address is never downloaded automatically, even when that is switched
// on; the user is asked, and its page is opened instead. "Remind Me Later" stores nothing, so the
// next check offers the same release again.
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

// Written to the disk as it arrives, never beyond the size the feed gives (or the limit when it
// gives none), and kept only when whole.
void ProgramUpdater::download(const AppcastItem& item)
{
    // A path ending in "/files/app.zip" gives "app.zip". A path ending in a slash gives no name,
    // and a leading dot would make a hidden file on Unix; both become "Vantrel-" and the version.
    QString name = QFileInfo(item.downloadUrl.path()).fileName();
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        name = QStringLiteral("Vantrel-") + item.displayVersion;
    auto file = std::make_shared<DownloadFile>(m_services.downloadsFolder, name);
    if (!file->open()) {
        showError(
            QStringLiteral("The update could not be saved in %1: %2").arg(m_services.downloadsFolder, file->errorString()));
        return;
    }
    HttpRequest request = get(item.downloadUrl);
    // A length of 0 or -1 counts as not given and falls back on the general limit.
    request.sizeLimit = item.length > 0 ? item.length : m_services.downloadSizeLimit;
    // Why this side ended the download, when it did.
    auto refusal = std::make_shared<QString>();
    // The data handler needs the transfer's number to abort it, but send() returns that only after
    // taking the handler; the shared slot is filled in afterwards.
    auto transfer = std::make_shared<HttpClient::Transfer>();
    const auto save = [this, file, refusal, transfer, limit = request.sizeLimit](const QByteArray& data) {
        // Data that still arrives after a refusal is dropped, so the first reason stands.
        if (!refusal->isEmpty())
            return;
        // Tested before writing: with a limit of 1000 bytes and 900 saved, a block of 200 is
        // refused whole and the file stays at 900.
        if (file->size() + data.size() > limit)
            *refusal = downloadTooLarge;
        else if (!file->write(data))
            *refusal = QStringLiteral("The update could not be saved: ") + file->errorString();
        // The reason is already set when the abort ends the transfer, so downloadFinished() shows
        // it rather than the abort's own failure.
        if (!refusal->isEmpty())
            network().abort(*transfer);
    };
    *transfer = send(request, m_services.downloadTimeLimit, save, [this, file, refusal, item](const HttpResult& result) {
        downloadFinished(result, *file, *refusal, item);
    });
}

// Shows its outcome even when a scheduled check began the download. A refusal from this side goes
// before the client's failure, which would only describe the abort.
void ProgramUpdater::downloadFinished(const HttpResult& result, DownloadFile& file, const QString& refusal,
                                      const AppcastItem& item)
{
    if (!refusal.isEmpty() || result.failure != HttpResult::Failure::none) {
        file.discard();
        showError(refusal.isEmpty() ? downloadFailureReason(result) : refusal);
        return;
    }
    // Keeping the file can fail as well; an empty path means that it did. The path shown to the
    // user is the one returned here, as the name can differ from the one asked for.
    const QString path = file.keep();
    if (path.isEmpty()) {
        showError(QStringLiteral("The update could not be saved: ") + file.errorString());
        return;
    }
    Alert::run({QStringLiteral("A new version of Vantrel has been downloaded"),
                QStringLiteral("Vantrel %1 was saved to %2. Install it when it suits you.").arg(item.displayVersion, path),
                Alert::Style::informational, {QStringLiteral("OK")}, {}});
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
