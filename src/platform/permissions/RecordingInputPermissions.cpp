/*
 * Answers come from fields set by hand, without asking the platform; a call with prompt set is
 * counted even when the answer is already yes.
 */
#include "platform/permissions/RecordingInputPermissions.h"

bool RecordingInputPermissions::isProcessTrusted(bool prompt)
{
    if (prompt)
        ++m_prompts;
    return m_trusted;
}

bool RecordingInputPermissions::isSecureInputEnabled()
{
    return m_secureInput;
}

std::optional<qint64> RecordingInputPermissions::secureInputHolder()
{
    return m_holder;
}

void RecordingInputPermissions::setSecureInput(bool enabled, std::optional<qint64> holder)
{
    m_secureInput = enabled;
    m_holder = holder;
}
