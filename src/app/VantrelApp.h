#pragma once

#include <QObject>

#include <chrono>

class AppDelegate;
class QApplication;

// The program around the application delegate: one instance per panels file, the launch (the panel is
// on screen before the event loop starts), a panel that closes without quitting, and one way out
// for quitting and for the termination signals alike.
class VantrelApp : public QObject {
    Q_OBJECT
public:
    // How long the end of the program waits for keystrokes already being typed: the typing
    // stops after its current key, and keys it borrowed from the layout go back after 150 ms.
    static constexpr std::chrono::milliseconds typingGrace{250};

    explicit VantrelApp(QApplication& application);

    // Runs the program to its end and gives the exit code.
    int run();

    // Why the program cannot start on this session, or empty when it can.
    static QString displayProblem();
    // The "Check for Updates..." command.
    static void checkForUpdates();

private:
    // Looked up in the icon theme and drawn at several sizes for the window, which is left until
    // the panel's first frame is on screen.
    static void setWindowIcon();
    // Another session's Vantrel holds the panels file.
    static void sayPanelsFileInUse(const QString& dataFolder);
    // Whether another Vantrel holds the panels file cannot be told: its folder cannot be locked.
    static void sayPanelsFileUnchecked(const QString& dataFolder, const QString& failure);
    // Why this start ends without running, on standard error and in an alert.
    static void sayWhyNotStarted(const QString& title, const QString& text);
    // A termination signal ends the program through the termination path, whatever window is open.
    static void terminate(AppDelegate& delegate);
    // After the termination path: the background work stops without holding up the end.
    static void stopBackgroundWork();

    QApplication& m_application;
};
