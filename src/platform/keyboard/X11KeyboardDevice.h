#pragma once

#include "platform/keyboard/KeyboardDevice.h"

#include <QHash>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

class X11ClientPing;
struct _XDisplay;
struct _XkbDesc;

// The keyboard of one X11 connection, pressed through XTEST. Four characters share a spare key
// (plain, Shift, the layout's third-level shift, and both) when the layout has a third-level
// shift, else two; a layout of one group gives each spare key a second group, reached by locking
// the keyboard to it around those characters. The map the layout had comes back when the device
// goes away.
//
// The application the keys go to has read them once it answers a _NET_WM_PING sent after them:
// X delivers one connection's events in order and a client handles its queue in order. One that
// does not take the ping is given time instead: seconds, more for each key it has to read, and
// more when an application of ours that does take it answers slowly, as on a loaded machine.
// Giving lent keys back waits for that time without holding up typing (keysReadBy()).
class X11KeyboardDevice final : public KeyboardDevice {
public:
    // Null when the keyboard map cannot be read.
    static std::unique_ptr<X11KeyboardDevice> create(_XDisplay* display, X11ClientPing& ping);
    ~X11KeyboardDevice() override;

    const Layout& layout() const override { return m_layout; }
    bool press(const Stroke& stroke, bool down, bool command) override;
    void lend(const std::vector<SpareKey>& keys) override;
    void giveBack(const std::vector<unsigned>& keycodes) override;
    void awaitKeysRead() override;
    std::chrono::steady_clock::time_point keysReadBy() override;
    void announceState() override;
    void endJob() override;
    bool isCurrent() override;

private:
    X11KeyboardDevice(_XDisplay* display, X11ClientPing& ping, _XkbDesc* original, _XkbDesc* working);
    void readLayout();
    bool isOurs(_XkbDesc* server, unsigned keycode) const;
    void findFourLevelType();
    void findKeys();
    void findQuietModifier();
    std::optional<Stroke> keysymStroke(unsigned long keysym) const;
    void sendChanged(_XkbDesc* map, const std::vector<unsigned>& keycodes, _XkbDesc* server);
    void holdLevel(int level);
    void switchGroup(bool second);
    void discardEvents();
    bool readerTakesPing();
    bool readerAnswered();
    std::chrono::steady_clock::duration readAllowance() const;
    void waitForReader();

    _XDisplay* m_display;
    X11ClientPing& m_ping;
    _XkbDesc* m_original;
    _XkbDesc* m_working;
    Layout m_layout;
    QHash<unsigned long, Stroke> m_keysyms;
    std::optional<Stroke> m_shift;
    std::optional<Stroke> m_levelThree;
    std::optional<Stroke> m_control;
    // A modifier that announcing the state locks for a moment: one no key sets where there is one.
    unsigned m_quietModifier = 0;
    // A key without symbols that is never lent, pressed to give nothing.
    std::optional<unsigned> m_emptyKey;
    // The key type that gives four levels with Shift and the third-level shift; absent when the
    // layout has no such type or no third-level shift key.
    std::optional<int> m_fourLevelType;
    bool m_inSecondGroup = false;
    // The level whose modifiers are held: bit 0 Shift, bit 1 the third-level shift.
    int m_heldLevel = 0;
    // The group and locked modifiers the layout was read under.
    int m_readGroup = 0;
    unsigned m_readLockedModifiers = 0;
    // The client that had the keyboard when the first key since the last confirmation was
    // pressed, and when the last key was pressed.
    std::optional<uint32_t> m_reader;
    bool m_readerKnown = false;
    // Asked of the reader only when a change of its keys waits for it, not on every job.
    std::optional<bool> m_readerTakesPing;
    std::chrono::steady_clock::time_point m_lastPress;
    // Keys pressed since the last confirmation.
    int m_unreadPresses = 0;
};
