/*
 * Builds an error's path from the inside out, each enclosing value putting its own step in front.
 */
#include "model/document/JsonError.h"

JsonError::JsonError(QString message)
    : m_message(std::move(message))
{
}

JsonError& JsonError::inKey(const QString& key)
{
    // An index follows its key without a dot: "buttons" before "[0].x" gives "buttons[0].x",
    // before "x" it gives "buttons.x".
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(key);
    else
        m_path = key + u'.' + m_path;
    return *this;
}

JsonError& JsonError::atIndex(qsizetype index)
{
    const QString element = u'[' + QString::number(index) + u']';
    if (m_path.isEmpty() || m_path.startsWith(u'['))
        m_path.prepend(element);
    else
        m_path = element + u'.' + m_path;
    return *this;
}

QString JsonError::description() const
{
    return m_path.isEmpty() ? m_message : m_path + QStringLiteral(": ") + m_message;
}
