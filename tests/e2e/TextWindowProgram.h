#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class X11Session;

// A window of the test's own text program, which is no terminal: what its text field holds, and
// the keys it received with Ctrl held, one a line ("Ctrl+Z").
struct TextWindowProgram {
    QString window;
    QString textPath;
    QString keysPath;
    qint64 pid = 0;

    // Starts the program on the session with its options; returns once its window is on screen.
    static TextWindowProgram start(X11Session& session, const QString& name, const QStringList& options = {});

    QByteArray received() const;
    QByteArray controlKeys() const;
};
