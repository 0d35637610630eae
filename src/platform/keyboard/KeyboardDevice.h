#pragma once

#include "platform/keyboard/KeyboardEventSource.h"

#include <QHash>

#include <chrono>
#include <vector>

// The keyboard as typing drives it: a layout read once, keys pressed at a shift level, and spare
// keys (keycodes without symbols) that can be lent to characters the layout lacks and given back.
// Lives on the thread that posts the keys.
class KeyboardDevice {
public:
    // The shift level a key is pressed at (bit 0 is Shift, bit 1 the third-level shift), and
    // whether the keyboard is switched to the second group for it.
    struct Stroke {
        unsigned keycode = 0;
        int level = 0;
        bool secondGroup = false;
    };

    struct Layout {
        // Every character the layout types, control characters included (Return for U+000D).
        QHash<char32_t, Stroke> characters;
        QHash<KeyboardKey, Stroke> keys;
        std::vector<unsigned> spareKeycodes;
        // Characters a spare key holds in one group: plain and Shift, and with a third-level
        // shift also both of those with it.
        size_t levelsPerKey = 2;
        // A layout of one group lends spare keys a second one, reached by locking the group.
        bool secondGroupFree = false;
    };

    // A spare key's characters, group by group and level by level: `levelsPerKey` of them, or
    // twice that with a second group; 0 where the key holds nothing.
    struct SpareKey {
        unsigned keycode = 0;
        std::vector<char32_t> characters;
    };

    virtual ~KeyboardDevice() = default;

    virtual const Layout& layout() const = 0;
    // `command` holds the program's command modifier (Control here) around the key. False when
    // the key cannot be pressed.
    virtual bool press(const Stroke& stroke, bool down, bool command) = 0;
    // One keymap change for all of them; keys pressed after it use the new characters, read under
    // the state they are pressed in once announceState() has followed the change.
    virtual void lend(const std::vector<SpareKey>& keys) = 0;
    // The spare keys back as the layout had them, in one keymap change.
    virtual void giveBack(const std::vector<unsigned>& keycodes) = 0;
    // At the start of a job and after a keymap change, before any key: tells the applications the
    // keyboard's state afresh. One that takes a new map or keyboard in only at its next keyboard
    // event reads the state the keyboard has at that moment, which may already hold the modifiers
    // of keys pressed well after; it would read the first key after the change at their level. A
    // state event right after the change is the next event it meets, and it carries the state of
    // its own moment.
    virtual void announceState() = 0;
    // Returns once the application the keys went to has handled every key pressed before.
    virtual void awaitKeysRead() = 0;
    // By when that application has handled every key pressed since the last confirmation, even
    // if it cannot say so: a change that can wait until then holds nothing up.
    virtual std::chrono::steady_clock::time_point keysReadBy() = 0;
    // After each job: the keyboard back in its first group.
    virtual void endJob() = 0;
    // Nobody else has changed the keyboard map or switched its group since the layout was read,
    // so keys typed from it still give its characters.
    virtual bool isCurrent() = 0;
};
