#pragma once

#include <QString>

class QProcess;
class X11Session;

// Drives the program that plays the application, one command line and one answer at a time.
class AppDriver {
public:
    explicit AppDriver(X11Session& session);

    // Sends the command and returns the answer without its leading "ok ".
    QString send(const QString& command);
    void sendWithoutWaiting(const QString& command);
    QString awaitAnswer();

    // Inserts the text as a button click does; returns the toast shown afterwards, if any.
    QString insert(const QString& text);
    void setSpeed(const QString& label);

private:
    QProcess& m_process;
};
