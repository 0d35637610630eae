#include "platform/keyboard/BorrowedKeyboardSource.h"

BorrowedKeyboardSource::BorrowedKeyboardSource(KeyboardEventSource& source, std::function<void()> returned)
    : m_source(source), m_returned(std::move(returned))
{
}

BorrowedKeyboardSource::~BorrowedKeyboardSource()
{
    m_returned();
}

void BorrowedKeyboardSource::prepareText(const std::u32string& characters)
{
    m_source.prepareText(characters);
}

bool BorrowedKeyboardSource::postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid)
{
    return m_source.postCharacter(character, keyDown, pid);
}

bool BorrowedKeyboardSource::postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid)
{
    return m_source.postKey(key, command, keyDown, pid);
}
