#include "platform/pasteboard/PastedText.h"

PastedText::PastedText(const QString& text, quint64 number, std::shared_ptr<std::atomic<quint64>> lastRead)
    : m_number(number), m_lastRead(std::move(lastRead))
{
    setText(text);
}

QVariant PastedText::retrieveData(const QString& format, QMetaType type) const
{
    *m_lastRead = m_number;
    return QMimeData::retrieveData(format, type);
}
