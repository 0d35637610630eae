#pragma once

#include <QHash>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <functional>

struct Notification {
    QString name;
    QVariantMap userInfo;
};

// A process-wide publish/subscribe channel. Any thread may post; observers are always
// called later on the main thread, in the order the notifications were posted.
class NotificationCenter : public QObject {
    Q_OBJECT
public:
    using Observer = std::function<void(const Notification&)>;
    using Token = quint64;

    // Created on first use and bound to the main thread whichever thread asks first.
    static NotificationCenter& shared();

    void post(const QString& name, const QVariantMap& userInfo = {});
    Token addObserver(const QString& name, Observer observer);
    void removeObserver(Token token);

private:
    NotificationCenter();
    void deliver(const Notification& notification);

    struct Registration {
        QString name;
        Observer observer;
    };

    QMutex m_mutex;
    Token m_nextToken = 1;
    QHash<Token, Registration> m_observers;
};
