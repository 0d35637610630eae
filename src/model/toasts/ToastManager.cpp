#include "model/toasts/ToastManager.h"

#include "platform/defaults/UserDefaults.h"

#include <QCoreApplication>
#include <QPointer>

#include <cmath>
#include <limits>

const QString ToastManager::textInjectorErrorNotification = QStringLiteral("TextInjectorError");

ToastManager::ToastManager(Clock& clock, NotificationCenter& notifications, QObject* parent)
    : QObject(parent), m_clock(clock), m_notifications(notifications)
{
    m_observers = {showPosted(textInjectorErrorNotification, Toast::Style::error),
                   showPosted(UserDefaults::cannotSaveNotification, Toast::Style::warning)};
}

ToastManager::~ToastManager()
{
    for (const NotificationCenter::Token token : m_observers)
        m_notifications.removeObserver(token);
}

NotificationCenter::Token ToastManager::showPosted(const QString& name, Toast::Style style)
{
    QPointer<ToastManager> self(this);
    return m_notifications.addObserver(name, [self, style](const Notification& note) {
        const QVariant message = note.userInfo.value(QStringLiteral("message"));
        if (!self || message.typeId() != QMetaType::QString)
            return;
        QMetaObject::invokeMethod(
            self.data(),
            [self, style, text = message.toString()] {
                if (self)
                    self->show(text, style, 3.0);
            },
            Qt::QueuedConnection);
    });
}

ToastManager& ToastManager::shared()
{
    static ToastManager* manager =
        new ToastManager(Clock::system(), NotificationCenter::shared(), QCoreApplication::instance());
    return *manager;
}

void ToastManager::show(const QString& message, Toast::Style style, double durationSeconds)
{
    m_hideTask.cancel();
    setCurrentToast(Toast{QUuid::createUuid(), message, style});
    if (std::isinf(durationSeconds) && durationSeconds > 0)
        return;
    // A Qt timer counts its wait in an int of milliseconds: a longer wait wraps around and fires
    // never or at some other time. About 24.8 days is as good as forever.
    const std::chrono::nanoseconds longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    const double seconds = std::isnan(durationSeconds) ? 0.0 : std::clamp(durationSeconds, 0.0, 1e-9 * longest.count());
    const auto delay = std::min(std::chrono::nanoseconds(qint64(std::llround(seconds * 1e9))), longest);
    m_hideTask = m_clock.schedule(delay, [this] { setCurrentToast(std::nullopt); });
}

void ToastManager::dismiss()
{
    m_hideTask.cancel();
    if (m_currentToast)
        setCurrentToast(std::nullopt);
}

void ToastManager::setCurrentToast(std::optional<Toast> toast)
{
    m_currentToast = std::move(toast);
    emit currentToastChanged();
}
