#pragma once

#include "platform/keyboard/KeyboardDevice.h"

#include <QHash>
#include <QStringList>

#include <chrono>

// A keyboard device for tests, with a target that reads each key a fixed time after it is
// pressed, on a timeline of its own (each key press takes 1 ms; nothing sleeps). It writes down
// what happens ("press 'a'", "lend 200 201", "confirm", "give back 200") and every change of a
// spare key made while the target had not yet read a press of it, into a log.
class RecordingKeyboardDevice final : public KeyboardDevice {
public:
    // Kept by the test, as the source that owns the device ends it.
    struct Log {
        QStringList steps;
        QStringList changesBeforeRead;
        // What the target reads: each key pressed, under the map it had when it was pressed.
        std::u32string typed;
        // What a target reads that takes a new map in only at its next keyboard event and then
        // reads the keyboard's state afresh, as the keyboard has it at that moment, which is a
        // read delay after the event was sent (kitty does). Written when the device goes.
        std::u32string typedUnderLateState;
        // The character each spare key gives at each of its slots.
        QHash<unsigned, std::vector<char32_t>> spareKeys;
    };

    // The letters a to z on keys 38 to 63, and `spareKeys` spare keys from 200 on.
    RecordingKeyboardDevice(Log& log, size_t spareKeys, size_t levelsPerKey, bool secondGroupFree,
                            std::chrono::milliseconds readDelay);
    ~RecordingKeyboardDevice() override;
    RecordingKeyboardDevice(const RecordingKeyboardDevice&) = delete;
    RecordingKeyboardDevice& operator=(const RecordingKeyboardDevice&) = delete;

    const Layout& layout() const override { return m_layout; }
    bool press(const Stroke& stroke, bool down, bool command) override;
    void lend(const std::vector<SpareKey>& keys) override;
    void giveBack(const std::vector<unsigned>& keycodes) override;
    void announceState() override;
    void awaitKeysRead() override;
    // On the target's own timeline, which starts at the clock's epoch.
    std::chrono::steady_clock::time_point keysReadBy() override;
    void endJob() override {}
    bool isCurrent() override { return true; }

private:
    // What the keyboard sends the applications, as they read it: keys pressed and released (each
    // with its modifiers and group), keymap changes and announcements of the state.
    struct Event {
        enum class Kind { down, up, keymap, state };
        Kind kind;
        std::chrono::milliseconds at;
        Stroke stroke;
        // What the key gave at each of its levels and groups when it was pressed.
        std::vector<char32_t> characters;
    };
    struct State {
        int level = 0;
        bool secondGroup = false;
    };

    void change(const QString& step, const std::vector<unsigned>& keycodes);
    std::vector<char32_t> charactersOf(unsigned keycode) const;
    State stateAt(std::chrono::milliseconds time) const;
    std::u32string readUnderLateState() const;

    Log& m_log;
    Layout m_layout;
    std::chrono::milliseconds m_readDelay;
    std::chrono::milliseconds m_now{0};
    // When the target reads the last press of each key.
    QHash<unsigned, std::chrono::milliseconds> m_readAt;
    std::vector<Event> m_events;
};
