#pragma once

#include "platform/clock/ScheduledTask.h"
#include "platform/reporting/UploadResult.h"

#include <QByteArray>
#include <QObject>
#include <QThread>
#include <QUrl>

#include <chrono>
#include <optional>

class Clock;
class NetworkModule;
class ReportOutbox;
class ReportUploader;

// Sends the outbox to the endpoint, one report at a time, oldest first. It decides on the main
// thread when to send — at once, after a back-off that doubles with every failure, or after the
// wait a 429 answer asked for — and leaves reading, posting and deleting to an uploader on a
// thread of its own, so a slow or dead server never holds up the program. Every wait, the
// request time-out included, goes through the clock.
class ReportSender : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds requestTimeout{30};
    static constexpr std::chrono::seconds firstBackoff{5};
    static constexpr std::chrono::seconds longestBackoff{3600};
    static constexpr std::chrono::seconds defaultRetryAfter{60};
    static constexpr std::chrono::seconds longestRetryAfter{86400};

    // The address reports may go to: an https address with a host, or plain http to this
    // machine's loopback interface; anything else sends nothing.
    static std::optional<QUrl> endpointURL(const QString& setting);
    // The wait a "Retry-After" header asks for (seconds or an HTTP date), within a day.
    static std::chrono::seconds retryAfterDelay(const QByteArray& header, const QDateTime& now);

    // Made on the main thread, paused. Posts through a client of `network`.
    ReportSender(ReportOutbox& outbox, QUrl endpoint, Clock& clock, NetworkModule& network);
    ~ReportSender() override;

    // Start or stop sending; a pending wait stays owed across a pause. Main thread.
    void resume();
    void pause();
    // A report was added: send it when the sender is idle. Any thread.
    void reportAdded();

    // How many uploads were begun, and how long until the next one while waiting; for tests.
    int attemptsStarted() const;
    std::optional<std::chrono::nanoseconds> nextAttemptIn() const;

private:
    void trySend();
    void finished(quint64 attempt, const UploadResult& result);
    void waitFor(std::chrono::nanoseconds delay);
    void scheduleWake();
    void abortAttempt();

    ReportOutbox& m_outbox;
    const QUrl m_endpoint;
    Clock& m_clock;
    QThread m_thread;
    ReportUploader* m_uploader = nullptr;

    bool m_active = false;
    bool m_inFlight = false;
    bool m_addedDuringAttempt = false;
    quint64 m_attempt = 0;
    int m_attemptsStarted = 0;
    std::chrono::nanoseconds m_backoff = firstBackoff;
    std::chrono::nanoseconds m_notBefore{0};
    ScheduledTask m_wake;
    ScheduledTask m_timeout;
};
