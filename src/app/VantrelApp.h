#pragma once

#include <QObject>

class QApplication;

// The program around the application delegate: one instance per user, the launch once the
// event loop runs, a panel that closes without quitting, and one way out for quitting and for
// the termination signals alike.
class VantrelApp : public QObject {
    Q_OBJECT
public:
    explicit VantrelApp(QApplication& application);

    // Runs the program to its end and gives the exit code.
    int run();

    // Why the program cannot start on this session, or empty when it can.
    static QString displayProblem();

private:
    QApplication& m_application;
};
