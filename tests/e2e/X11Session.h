#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

// A private X display for one test: Xvfb on a display number it picks itself, openbox, and
// terminals that append what they receive to a file. Everything it started ends with it.
class X11Session {
public:
    struct Terminal {
        qint64 pid = 0;
        QString window;
        QString outputPath;
        QByteArray received() const;
    };

    X11Session();
    ~X11Session();
    X11Session(const X11Session&) = delete;
    X11Session& operator=(const X11Session&) = delete;

    bool isReady() const { return m_ready; }
    // What went wrong when the session is not ready: the step and what the programs said.
    QString failure() const { return m_failure; }
    QString display() const { return m_display; }
    QProcessEnvironment environment() const;

    // An xterm as users have it, running a shell that appends its input, byte for byte, to a
    // file: Ctrl+V reaches the shell as the control byte 0x16, it does not paste.
    Terminal startTerminal(const QString& name);
    // The same in kitty, which reads keys differently: it keeps its own copy of the keymap and of
    // the keyboard's state, from the server's keyboard events rather than from each key.
    Terminal startKitty(const QString& name);
    // Makes the window the active one, asking again while the window manager has not done it.
    void activate(const QString& window);
    QString activeWindow();
    // The first window type the window names: "NORMAL", "DIALOG", "TOOLTIP", …
    QString windowType(const QString& window);
    // The windows of that class and of one of those types that sit right under the root window
    // and are on screen: tooltips and menus, which the window manager does not manage, so that
    // xdotool's search does not always see them.
    QStringList shownUnmanaged(const QString& windowClass, const QStringList& types);
    // Runs a program on the display to its end; its standard output.
    QByteArray run(const QString& program, const QStringList& arguments, const QByteArray& input = {});
    // Starts a program on the display; it is stopped with the session.
    QProcess& start(const QString& program, const QStringList& arguments);
    // The same in an environment of the caller's, made from environment().
    QProcess& start(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment);
    QString filePath(const QString& name) const { return m_dir.filePath(name); }

private:
    Terminal startShellIn(const QString& name, const QString& program, const QStringList& options);
    bool startServer();
    bool startWindowManager();
    void stop(QProcess& process);

    QTemporaryDir m_dir;
    QString m_display;
    bool m_ready = false;
    QString m_failure;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};
