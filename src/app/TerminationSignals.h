#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM and SIGINT (a logout, `kill`, Ctrl+C in a terminal) become a signal on the main
// thread, so the program ends through its normal termination path instead of dying mid-edit.
// One instance at a time; the previous handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

    bool isInstalled() const { return m_notifier != nullptr; }

signals:
    void terminationRequested();

private:
    void drain();

    QSocketNotifier* m_notifier = nullptr;
};
