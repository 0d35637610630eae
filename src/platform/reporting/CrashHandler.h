#pragma once

#include <QByteArray>
#include <QString>

// Catches the fatal signals (SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT). The handler runs on an
// alternate stack, so a stack overflow of the main thread is caught too, and does only
// async-signal-safe work: it writes the signal, the time and the last published context into a
// file opened in advance, puts back the handler that was there before and raises the signal
// again, so the process still dies as it would have.
//
// One handler serves the process; the newest installed CrashHandler owns it.
class CrashHandler {
public:
    static constexpr qsizetype contextCapacity = 256 * 1024;

    explicit CrashHandler(QString crashFilePath);
    // Puts the previous handlers back when this one is installed.
    ~CrashHandler();
    CrashHandler(const CrashHandler&) = delete;
    CrashHandler& operator=(const CrashHandler&) = delete;

    // Opens (and empties) the crash file and installs the handlers; false when the file cannot be opened.
    bool install();
    // What a crash from now on records after its header: at most contextCapacity bytes; longer is ignored.
    void publishContext(const QByteArray& context);
    // While disarmed a crash records nothing.
    void setArmed(bool armed);

private:
    void uninstall();

    const QString m_path;
    bool m_installed = false;
};
