#pragma once

#include "platform/keyboard/KeyboardEventSource.h"

#include <QHash>

#include <chrono>
#include <memory>
#include <vector>

struct _XDisplay;
struct _XkbDesc;

// The keyboard events of the jobs on one X11 connection. Characters the layout lacks are bound to
// spare keycodes (keycodes without symbols): all those a job needs at once when they fit, else as
// many as fit, in one keymap change each time. The source outlives a job that bound keys, so the
// next job types the characters still bound without a change, and the original map comes back
// when the source goes away. Four characters share a spare key (plain, Shift, the layout's
// third-level shift, and both) when the layout has a third-level shift, else two; a layout of one
// group gives each spare key a second group, reached by locking the keyboard to it around those
// characters.
class X11KeyboardEventSource final : public KeyboardEventSource {
public:
    // Null when the keyboard map cannot be read.
    static std::unique_ptr<X11KeyboardEventSource> create(_XDisplay* display);
    ~X11KeyboardEventSource() override;

    void prepareText(const std::u32string& characters) override;
    bool postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid) override;
    bool postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid) override;

    // After each job: the keyboard back in its first group, and the keys posted processed.
    void endJob();
    // Keys are bound that the original map does not have.
    bool hasLentKeys() const { return m_mapChanged; }
    // When the target has read the last key typed: the map can change from then on.
    std::chrono::steady_clock::time_point restoreDue() const;

private:
    // The shift level a key is pressed at (bit 0 is Shift, bit 1 the third-level shift), and
    // whether the keyboard is switched to the second group for it.
    struct Stroke {
        unsigned keycode = 0;
        int level = 0;
        bool secondGroup = false;
    };

    X11KeyboardEventSource(_XDisplay* display, _XkbDesc* original, _XkbDesc* working);
    void readLayout();
    void findFourLevelType();
    std::optional<Stroke> strokeFor(char32_t character);
    std::optional<Stroke> keysymStroke(unsigned long keysym) const;
    bool bindFrom(char32_t character);
    void applyBindings(const std::vector<unsigned long>& keysyms);
    void settleBeforeChange();
    void syncPostedKeys();
    size_t levelsPerKey() const;
    void switchGroup(bool second);
    bool press(const Stroke& stroke, bool down, unsigned modifierKeycode);
    void discardEvents();

    _XDisplay* m_display;
    _XkbDesc* m_original;
    _XkbDesc* m_working;
    QHash<char32_t, Stroke> m_layout;
    QHash<unsigned long, Stroke> m_keysyms;
    std::vector<unsigned> m_spareKeycodes;
    QHash<char32_t, Stroke> m_bound;
    std::u32string m_text;
    size_t m_cursor = 0;
    // The key type that gives four levels with Shift and the third-level shift; absent when the
    // layout has no such type or no third-level shift key.
    std::optional<int> m_fourLevelType;
    // A layout with one group lends spare keys a second one, reached by locking the group.
    bool m_secondGroupFree = false;
    bool m_inSecondGroup = false;
    bool m_mapChanged = false;
    unsigned m_changedLow = 0;
    unsigned m_changedHigh = 0;
    // When the server had processed the last key posted, and whether keys came after that.
    std::chrono::steady_clock::time_point m_lastKeyProcessed;
    bool m_keysUnsynced = false;
};
