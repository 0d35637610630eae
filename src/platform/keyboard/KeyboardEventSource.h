#pragma once

#include <QtGlobal>

#include <optional>
#include <string>

// The keys the program presses by name rather than by the character they make.
enum class KeyboardKey { returnKey, tab, v, z };

// Posts the keyboard events of one operation (a typing job, a paste keystroke). Lives on the
// thread that made it. `pid` names the process the events are meant for; absent means whichever
// application has the keyboard focus.
class KeyboardEventSource {
public:
    virtual ~KeyboardEventSource() = default;

    // The characters a typing job is about to send, in order, so that characters the keyboard
    // layout lacks can be made typeable ahead of time.
    virtual void prepareText(const std::u32string& characters) = 0;
    // False when the event cannot be made or posted.
    virtual bool postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid) = 0;
    // `command` holds the program's command modifier (Control here) around the key.
    virtual bool postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid) = 0;
};
