#pragma once

#include "app/updates/AppcastItem.h"
#include "app/updates/Updater.h"
#include "app/updates/UpdaterServices.h"
#include "platform/clock/ScheduledTask.h"
#include "platform/network/HttpClient.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>

#include <memory>

class DownloadFile;
class UpdateCheckProgressWindow;

// The program's updater: reads the maker's RSS feed, compares the newest release with the
// running version and tells the user in its own windows. A found update is opened in the
// browser, or saved to the downloads folder when automatic download is on, beside any file of
// the same name; the running program is never replaced. Every transfer is bounded in size and
// in time. Checks itself once a day while automatic checks are on. A check the user asked for
// that is not over within a second says so in a window of its own, from which the user can end
// it. Main thread only.
class ProgramUpdater : public QObject, public Updater {
    Q_OBJECT
public:
    static inline const QString userAgent = QStringLiteral("Vantrel/1.0 VantrelUpdater/2");
    static constexpr std::chrono::hours checkInterval{24};
    // A check over sooner needs no word that it is under way.
    static constexpr std::chrono::seconds progressDelay{1};

    explicit ProgramUpdater(UpdaterServices services, QObject* parent = nullptr);
    ~ProgramUpdater() override;
    // The program's one updater, over its own defaults and clock; made on first use.
    static ProgramUpdater& shared();

    // The feed address with "?v=" and the local hour "yyyyMMddHH" of `localNow`.
    static QString appcastURLString(const QString& feedAddress, const QDateTime& localNow);
    QString appcastURLString() const;

    // Starts the daily schedule.
    void start();
    // Ends the check or download under way without a word, removing what was downloaded so far,
    // and checks no more: the program is ending.
    void stop();

    bool automaticallyChecksForUpdates() const override;
    void setAutomaticallyChecksForUpdates(bool value) override;
    bool automaticallyDownloadsUpdates() const override;
    void setAutomaticallyDownloadsUpdates(bool value) override;
    // A check the user asked for: every outcome is shown, and the check in the meantime.
    void checkForUpdates() override;
    // What the "Check for Updates..." command does: a look at the feed without the hour, whose
    // answer is dropped, and the check.
    void checkForUpdatesFromMenu();

signals:
    // The check ended; for tests and the schedule.
    void checkFinished();

private:
    void check(bool userInitiated);
    HttpClient& network();
    HttpRequest get(const QUrl& url) const;
    HttpRequest getFeed(const QUrl& url) const;
    // Sends the request, which ends as timed out when it is not over within `limit`.
    HttpClient::Transfer send(const HttpRequest& request, std::chrono::milliseconds limit,
                              HttpClient::DataHandler onData, HttpClient::FinishHandler onFinished);
    void feedArrived(const HttpResult& result, const QByteArray& feed, bool userInitiated);
    void offer(const AppcastItem& item);
    void download(const AppcastItem& item);
    void downloadFinished(const HttpResult& result, DownloadFile& file, const QString& refusal, const AppcastItem& item);
    void scheduleNextCheck();
    void showProgress();
    void closeProgress();
    // The user gave up on the check: it ends, and nothing more is shown of it.
    void cancelCheck();
    void showNotSetUp();
    void showError(const QString& reason);

    UpdaterServices m_services;
    // Made for the first check: most runs never check, and the network stack costs start-up
    // time and memory.
    std::unique_ptr<HttpClient> m_network;
    ScheduledTask m_nextCheck;
    ScheduledTask m_progressDue;
    QPointer<UpdateCheckProgressWindow> m_progress;
    HttpClient::Transfer m_checkTransfer = 0;
    bool m_checking = false;
    bool m_userWaiting = false;
};
