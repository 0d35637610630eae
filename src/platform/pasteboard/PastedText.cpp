/*
 * Runs the callback before each fetch of the data, whatever the format, then lets QMimeData
 * answer.
 */
#include "platform/pasteboard/PastedText.h"

PastedText::PastedText(const QString& text, std::function<void()> onRead) : m_onRead(std::move(onRead))
{
    setText(text);
}

QVariant PastedText::retrieveData(const QString& format, QMetaType type) const
{
    m_onRead();
    return QMimeData::retrieveData(format, type);
}
