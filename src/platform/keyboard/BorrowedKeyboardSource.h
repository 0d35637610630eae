#pragma once

#include "platform/keyboard/KeyboardEventSource.h"

#include <functional>

// One job's use of a keyboard source that lives on after the job: every event goes to that
// source, and the owner hears when the job is done with it.
class BorrowedKeyboardSource final : public KeyboardEventSource {
public:
    BorrowedKeyboardSource(KeyboardEventSource& source, std::function<void()> returned);
    ~BorrowedKeyboardSource() override;
    BorrowedKeyboardSource(const BorrowedKeyboardSource&) = delete;
    BorrowedKeyboardSource& operator=(const BorrowedKeyboardSource&) = delete;

    void prepareText(const std::u32string& characters) override;
    bool postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid) override;
    bool postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid) override;

private:
    KeyboardEventSource& m_source;
    std::function<void()> m_returned;
};
