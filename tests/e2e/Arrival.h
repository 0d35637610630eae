#pragma once

#include "WaitUntil.h"

#include <QByteArray>
#include <QString>
#include <QThread>

// The bytes of a file a target writes what it receives to; none when it cannot be read.
QByteArray contentsOf(const QString& path);

// Whether the target (anything with received()) holds exactly the expected bytes, once it holds
// as many or ten seconds have passed.
template <typename Target>
bool arrives(const Target& target, const QByteArray& expected)
{
    waitUntil([&] { return target.received().size() >= expected.size(); }, 10000);
    // Anything late would show up now.
    QThread::msleep(100);
    return target.received() == expected;
}
