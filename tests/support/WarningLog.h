#pragma once

#include <QStringList>

// Keeps the warnings the program writes to standard error while the object lives, from any
// thread; they still reach standard error. One at a time.
class WarningLog {
public:
    WarningLog();
    ~WarningLog();
    WarningLog(const WarningLog&) = delete;
    WarningLog& operator=(const WarningLog&) = delete;

    QStringList messages() const;
    // The messages that contain `text`.
    QStringList containing(const QString& text) const;

private:
    QtMessageHandler m_previous;
};
