#pragma once

#include "platform/clock/Clock.h"
#include "platform/notifications/NotificationCenter.h"
#include "model/toasts/Toast.h"

#include <QObject>

#include <optional>

// The one channel of transient feedback: one toast at a time, a new one replacing the last,
// each hidden after its duration unless another came first.
class ToastManager : public QObject {
    Q_OBJECT
public:
    // The notification the text injector posts its failures under, text in "message".
    static const QString textInjectorErrorNotification;

    explicit ToastManager(Clock& clock, NotificationCenter& notifications, QObject* parent = nullptr);
    ~ToastManager() override;

    static ToastManager& shared();

    std::optional<Toast> currentToast() const { return m_currentToast; }

    // Durations that are negative or not a number hide at once; infinite ones never hide; any
    // other hides after at most the longest wait a Qt timer can make (about 24.8 days).
    void show(const QString& message, Toast::Style style, double durationSeconds = 3.0);
    void dismiss();

signals:
    void currentToastChanged();

private:
    void setCurrentToast(std::optional<Toast> toast);
    // Shows the "message" of each notification of that name.
    NotificationCenter::Token showPosted(const QString& name, Toast::Style style);

    Clock& m_clock;
    NotificationCenter& m_notifications;
    std::optional<Toast> m_currentToast;
    ScheduledTask m_hideTask;
    QList<NotificationCenter::Token> m_observers;
};
