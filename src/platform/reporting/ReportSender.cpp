/*
 * Decides when the next upload may start and hands the work to a ReportUploader on a second
 * thread. trySend begins an attempt, the uploader answers through finished, and the outcome leads
 * to another attempt at once, a wait, or idling until a report is added. Calls cross the threads
 * as queued events, so an answer can arrive late; the attempt number tells a current answer from a
 * stale one. The sender's own state is meant for the main thread only.
 */
#include "platform/reporting/ReportSender.h"

#include "platform/clock/Clock.h"
#include "platform/reporting/ReportUploader.h"

#include <algorithm>
#include <utility>

#include <arpa/inet.h>

namespace {

// An address on this machine's loopback interface: 127.0.0.0/8, ::1, or 127.0.0.0/8 mapped into
// IPv6. The URL has already written the host in its one canonical form.
bool isLoopbackAddress(const QString& host)
{
    const QByteArray text = host.toLatin1();
    in_addr v4{};
    if (inet_pton(AF_INET, text.constData(), &v4) == 1)
        return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, text.constData(), &v6) != 1)
        return false;
    if (IN6_IS_ADDR_LOOPBACK(&v6))
        return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
}

} // namespace

std::optional<QUrl> ReportSender::endpointURL(const QString& setting)
{
    const QUrl url(setting.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return std::nullopt;
    if (url.scheme() == QLatin1String("https"))
        return url;
    const bool loopback = url.host() == QLatin1String("localhost") || isLoopbackAddress(url.host());
    if (url.scheme() == QLatin1String("http") && loopback)
        return url;
    return std::nullopt;
}

std::chrono::seconds ReportSender::retryAfterDelay(const QByteArray& header, const QDateTime& now)
{
    const QString text = QString::fromLatin1(header).trimmed();
    bool isNumber = false;
    const qint64 seconds = text.toLongLong(&isNumber);
    // Stands when the header is empty or unreadable. Otherwise "120" gives 120 seconds, while "-5"
    // or a date already past gives 0.
    std::chrono::seconds delay = defaultRetryAfter;
    if (isNumber) {
        delay = std::chrono::seconds(std::max<qint64>(seconds, 0));
    } else {
        // An HTTP date always ends in "GMT", which Qt reads only as a numeric offset.
        QString date = text;
        if (date.endsWith(QLatin1String(" GMT")))
            date = date.chopped(4) + QStringLiteral(" +0000");
        const QDateTime when = QDateTime::fromString(date, Qt::RFC2822Date);
        if (when.isValid())
            delay = std::chrono::seconds(std::max<qint64>(now.secsTo(when), 0));
    }
    return std::min(delay, longestRetryAfter);
}

ReportSender::ReportSender(ReportOutbox& outbox, QUrl endpoint, Clock& clock, NetworkModule& network)
    : m_outbox(outbox), m_endpoint(std::move(endpoint)), m_clock(clock)
{
    m_uploader = new ReportUploader(m_outbox, network);
    // Works only because the uploader has no parent. It is then deleted through the thread's
    // finished signal, not by this class directly.
    m_uploader->moveToThread(&m_thread);
    connect(&m_thread, &QThread::finished, m_uploader, &QObject::deleteLater);
    connect(m_uploader, &ReportUploader::finished, this, &ReportSender::finished, Qt::QueuedConnection);
    m_thread.setObjectName(QStringLiteral("app.vantrel.reportsender"));
    m_thread.start(QThread::LowPriority);
}

// Pausing first forbids further posts and queues the abort; waiting then ensures the thread has
// ended before the members it uses are destroyed.
ReportSender::~ReportSender()
{
    pause();
    m_thread.quit();
    m_thread.wait();
}

void ReportSender::resume()
{
    m_active = true;
    // Must precede scheduleWake, which may start an upload at once; a forbidden upload would
    // answer nothingToSend.
    m_uploader->setAllowed(true);
    scheduleWake();
}

void ReportSender::pause()
{
    m_active = false;
    m_uploader->setAllowed(false);
    m_wake.cancel();
    // Comes before the attempt number changes, because abortAttempt passes on the current one.
    // m_notBefore is left alone, so resume waits out what remains.
    if (m_inFlight)
        abortAttempt();
    m_inFlight = false;
    m_timeout.cancel();
    // Whatever the aborted attempt reports back is stale now.
    ++m_attempt;
}

void ReportSender::reportAdded()
{
    // Moves the call to this object's thread, so callers elsewhere never touch the sender's state.
    QMetaObject::invokeMethod(this, [this] {
        // An attempt under way may have looked at the outbox before this report was in it.
        m_addedDuringAttempt = m_inFlight;
        trySend();
    });
}

int ReportSender::attemptsStarted() const
{
    return m_attemptsStarted;
}

std::optional<std::chrono::nanoseconds> ReportSender::nextAttemptIn() const
{
    if (!m_wake.isPending())
        return std::nullopt;
    return m_notBefore - m_clock.uptime();
}

void ReportSender::trySend()
{
    // The pending wake counts as busy, so a newly added report cannot cut a back-off short.
    if (!m_active || m_inFlight || m_wake.isPending())
        return;
    m_inFlight = true;
    m_addedDuringAttempt = false;
    ++m_attemptsStarted;
    const quint64 attempt = ++m_attempt;
    // The time-out only requests an abort; m_inFlight stays set until finished is called for this
    // attempt.
    m_timeout = m_clock.schedule(requestTimeout, [this] { abortAttempt(); });
    QMetaObject::invokeMethod(m_uploader, [uploader = m_uploader, attempt, url = m_endpoint] {
        uploader->upload(attempt, url);
    }, Qt::QueuedConnection);
}

void ReportSender::finished(quint64 attempt, const UploadResult& result)
{
    if (attempt != m_attempt || !m_inFlight)
        return;
    m_inFlight = false;
    m_timeout.cancel();
    switch (result.outcome) {
    case UploadResult::Outcome::nothingToSend:
        m_backoff = firstBackoff;
        if (std::exchange(m_addedDuringAttempt, false))
            trySend();
        return;
    case UploadResult::Outcome::delivered:
        m_backoff = firstBackoff;
        trySend();
        return;
    case UploadResult::Outcome::rateLimited:
        waitFor(retryAfterDelay(result.retryAfter, m_clock.now()));
        return;
    case UploadResult::Outcome::failed:
        waitFor(m_backoff);
        // Successive failures wait 5, 10, 20 seconds and so on up to 2560, then 3600. A 429 answer
        // leaves this value unchanged.
        m_backoff = std::min<std::chrono::nanoseconds>(m_backoff * 2, longestBackoff);
        return;
    }
}

void ReportSender::waitFor(std::chrono::nanoseconds delay)
{
    m_notBefore = m_clock.uptime() + delay;
    scheduleWake();
}

void ReportSender::scheduleWake()
{
    if (!m_active)
        return;
    const auto remaining = m_notBefore - m_clock.uptime();
    if (remaining <= std::chrono::nanoseconds(0)) {
        // trySend refuses to run while a wake is pending, so an old one has to be cancelled first.
        m_wake.cancel();
        trySend();
        return;
    }
    m_wake = m_clock.schedule(remaining, [this] { trySend(); });
}

void ReportSender::abortAttempt()
{
    QMetaObject::invokeMethod(m_uploader, [uploader = m_uploader, attempt = m_attempt] { uploader->abort(attempt); },
                              Qt::QueuedConnection);
}
