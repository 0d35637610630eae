#include "WarningLog.h"

#include <QMutex>

namespace {

QMutex mutex;
QStringList kept;
QtMessageHandler forwarded = nullptr;

void keep(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg) {
        QMutexLocker lock(&mutex);
        kept.append(message);
    }
    if (forwarded)
        forwarded(type, context, message);
}

} // namespace

WarningLog::WarningLog()
{
    QMutexLocker lock(&mutex);
    kept.clear();
    forwarded = m_previous = qInstallMessageHandler(keep);
}

WarningLog::~WarningLog()
{
    qInstallMessageHandler(m_previous);
}

QStringList WarningLog::messages() const
{
    QMutexLocker lock(&mutex);
    return kept;
}

QStringList WarningLog::containing(const QString& text) const
{
    return messages().filter(text);
}
