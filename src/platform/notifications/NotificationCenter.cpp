/*
 * Queues each posted notification to the thread the center lives on, where deliver calls the
 * observers registered under its name. One mutex guards the token counter and the table of
 * observers, so registering works from any thread.
 */
#include "platform/notifications/NotificationCenter.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <map>

NotificationCenter::NotificationCenter()
{
    if (auto* app = QCoreApplication::instance())
        moveToThread(app->thread());
}

NotificationCenter& NotificationCenter::shared()
{
    // Never deleted, so it is still there for code running during static destruction.
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::post(const QString& name, const QVariantMap& userInfo)
{
    Notification notification{name, userInfo};
    QMetaObject::invokeMethod(this, [this, notification] { deliver(notification); }, Qt::QueuedConnection);
}

NotificationCenter::Token NotificationCenter::addObserver(const QString& name, Observer observer)
{
    QMutexLocker lock(&m_mutex);
    const Token token = m_nextToken++;
    m_observers.insert(token, {name, std::move(observer)});
    return token;
}

void NotificationCenter::removeObserver(Token token)
{
    QMutexLocker lock(&m_mutex);
    m_observers.remove(token);
}

void NotificationCenter::deliver(const Notification& notification)
{
    // Sorted by token, so observers run in the order they were added; the hash has no such order.
    std::map<Token, Observer> matching;
    {
        QMutexLocker lock(&m_mutex);
        for (auto it = m_observers.begin(); it != m_observers.end(); ++it) {
            if (it->name == notification.name)
                matching.emplace(it.key(), it->observer);
        }
    }
    // Observers run outside the lock so they may add or remove observers themselves.
    for (auto& [token, observer] : matching) {
        bool stillRegistered = false;
        {
            // Asked again before each call: if observer 3 removes observer 5, then 5 is skipped
            // although already collected.
            QMutexLocker lock(&m_mutex);
            stillRegistered = m_observers.contains(token);
        }
        if (stillRegistered)
            observer(notification);
    }
}
