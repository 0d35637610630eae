#include "AppDriver.h"

#include "WaitUntil.h"
#include "X11Session.h"

#include <QProcess>

AppDriver::AppDriver(X11Session& session) : m_process(session.start(QStringLiteral(VANTREL_E2E_APP), {})) {}

void AppDriver::sendWithoutWaiting(const QString& command)
{
    m_process.write(command.toUtf8() + '\n');
    m_process.waitForBytesWritten(5000);
}

QString AppDriver::awaitAnswer()
{
    if (!waitUntil([this] { return m_process.canReadLine(); }, 20000))
        return QStringLiteral("(no answer)");
    const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
    return line.startsWith(QLatin1String("ok")) ? line.mid(3) : line;
}

QString AppDriver::send(const QString& command)
{
    sendWithoutWaiting(command);
    return awaitAnswer();
}

QString AppDriver::insert(const QString& text)
{
    const QString toast = send(QStringLiteral("insert ") + QString::fromLatin1(text.toUtf8().toBase64()));
    return QString::fromUtf8(QByteArray::fromBase64(toast.toLatin1()));
}

void AppDriver::setSpeed(const QString& label)
{
    send(QStringLiteral("speed ") + label);
}
