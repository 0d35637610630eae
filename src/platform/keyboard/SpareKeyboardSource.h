#pragma once

#include "platform/keyboard/KeyboardDevice.h"
#include "platform/keyboard/KeyboardEventSource.h"

#include <QHash>
#include <QSet>

#include <chrono>
#include <memory>
#include <vector>

// Types on a keyboard device, lending its spare keys to the characters the layout lacks: all
// those a job needs at once when they fit, else as many as fit, in one keymap change each time.
// Characters already lent keep their keys, and new ones go first to keys the target has read
// every press of, so that a change seldom waits. A key is never changed while the target may
// still have to read a press of it: it would read that press under the new map. The source
// outlives a job that lent keys, so the next job types the characters still lent without a change.
class SpareKeyboardSource final : public KeyboardEventSource {
public:
    explicit SpareKeyboardSource(std::unique_ptr<KeyboardDevice> device);
    // Gives the lent keys back.
    ~SpareKeyboardSource() override;
    SpareKeyboardSource(const SpareKeyboardSource&) = delete;
    SpareKeyboardSource& operator=(const SpareKeyboardSource&) = delete;

    void prepareText(const std::u32string& characters) override;
    bool postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid) override;
    bool postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid) override;

    void endJob();
    bool hasLentKeys() const { return !m_lent.isEmpty(); }
    // When the last job ended.
    std::chrono::steady_clock::time_point lastJobEnded() const { return m_lastJobEnded; }
    bool layoutIsCurrent() { return m_device->isCurrent(); }
    // When the lent keys can go back without waiting for the target.
    std::chrono::steady_clock::time_point keysReadBy() { return m_device->keysReadBy(); }

private:
    bool isMissing(char32_t character) const;
    std::optional<KeyboardDevice::Stroke> strokeFor(char32_t character) const;
    KeyboardDevice::Stroke slotStroke(size_t slot) const;
    unsigned slotKeycode(size_t slot) const;
    bool lendFrom(size_t position, char32_t character);
    std::vector<char32_t> wantedFrom(size_t position, char32_t character) const;
    std::vector<size_t> freeSlots(const QSet<char32_t>& wanted) const;
    void change(const QSet<unsigned>& keycodes);
    bool press(const KeyboardDevice::Stroke& stroke, bool down, bool command);

    std::unique_ptr<KeyboardDevice> m_device;
    const KeyboardDevice::Layout& m_layout;
    // Slot = group × (spare keys × levels) + key × levels + level; 0 where nothing is lent.
    std::vector<char32_t> m_slots;
    QHash<char32_t, size_t> m_slotOf;
    QSet<unsigned> m_lent;
    // Keys pressed since the target last confirmed it had read every key.
    QSet<unsigned> m_unread;
    std::u32string m_text;
    size_t m_cursor = 0;
    std::chrono::steady_clock::time_point m_lastJobEnded;
};
