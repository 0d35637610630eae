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
        // The character each spare key gives at each of its slots.
        QHash<unsigned, std::vector<char32_t>> spareKeys;
    };

    // The letters a to z on keys 38 to 63, and `spareKeys` spare keys from 200 on.
    RecordingKeyboardDevice(Log& log, size_t spareKeys, size_t levelsPerKey, bool secondGroupFree,
                            std::chrono::milliseconds readDelay);

    const Layout& layout() const override { return m_layout; }
    bool press(const Stroke& stroke, bool down, bool command) override;
    void lend(const std::vector<SpareKey>& keys) override;
    void giveBack(const std::vector<unsigned>& keycodes) override;
    void awaitKeysRead() override;
    // On the target's own timeline, which starts at the clock's epoch.
    std::chrono::steady_clock::time_point keysReadBy() override;
    void endJob() override {}
    bool isCurrent() override { return true; }

private:
    void change(const QString& step, const std::vector<unsigned>& keycodes);

    Log& m_log;
    Layout m_layout;
    std::chrono::milliseconds m_readDelay;
    std::chrono::milliseconds m_now{0};
    // When the target reads the last press of each key.
    QHash<unsigned, std::chrono::milliseconds> m_readAt;
};
