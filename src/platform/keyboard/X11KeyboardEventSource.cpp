/*
 * Types text into X clients by posting XTEST key events, changing the keyboard map where the
 * layout has no key for a character. Creation reads the map twice, one copy to edit and one to
 * restore from, and builds the lookup tables the later calls share. Preparing a text lends spare
 * keys ahead of typing; posting a character looks up its stroke, lends further keys when the text
 * outruns them, and sends the events. Each change after the first waits until earlier keys have
 * had time to be read, and the destructor puts the original symbols back.
 */
#include "platform/keyboard/X11KeyboardEventSource.h"

#include <xkbcommon/xkbcommon.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Before a keymap change, time for the target to read the keys typed under the old map: a client
// refreshes its copy of the map when it reads the change, possibly before the keys still waiting
// in its queue, which would then turn into the new map's characters.
constexpr auto targetReadsKeys = 150ms;

XkbDescPtr fetchKeymap(Display* display)
{
    // The caller owns the result and must free it; it is null when the map cannot be read. The key
    // types serve the level lookup, and the modifier map tells spare keys from modifier keys.
    return XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
}

// The shift level a key type gives for a set of modifiers.
int levelFor(const XkbKeyTypeRec& type, unsigned modifiers)
{
    // Modifiers the type does not use are masked out first: for a type that knows only Shift,
    // Shift with Caps Lock still matches the Shift entry. A combination without an active entry
    // ends at level 0.
    const unsigned relevant = modifiers & type.mods.mask;
    for (int i = 0; i < type.map_count; ++i) {
        if (type.map[i].active && type.map[i].mods.mask == relevant)
            return type.map[i].level;
    }
    return 0;
}

// Sends the symbols of a range of keys as one keymap change and waits until the server has it.
void sendKeySyms(Display* display, XkbDescPtr map, unsigned low, unsigned high)
{
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = KeyCode(low);
    // The range includes both ends: keycodes 90 to 94 make five. Keys in between that were not
    // lent are sent as well, with the symbols this map holds for them.
    changes.num_key_syms = high - low + 1;
    XkbChangeMap(display, map, &changes);
    XSync(display, False);
}

bool isControlCharacter(char32_t character)
{
    return character < 0x20 || character == 0x7f;
}

} // namespace

std::unique_ptr<X11KeyboardEventSource> X11KeyboardEventSource::create(Display* display)
{
    // Two separate copies: bindings edit only the working one, so the other still has the symbols
    // to restore at the end.
    XkbDescPtr original = fetchKeymap(display);
    XkbDescPtr working = fetchKeymap(display);
    if (!original || !working) {
        if (original)
            XkbFreeKeyboard(original, XkbAllComponentsMask, True);
        if (working)
            XkbFreeKeyboard(working, XkbAllComponentsMask, True);
        return nullptr;
    }
    std::unique_ptr<X11KeyboardEventSource> source(new X11KeyboardEventSource(display, original, working));
    // The order matters: the search for a four-level type looks up the third-level shift key in
    // the table that reading the layout fills.
    source->readLayout();
    source->findFourLevelType();
    return source;
}

X11KeyboardEventSource::X11KeyboardEventSource(Display* display, XkbDescPtr original, XkbDescPtr working)
    : m_display(display), m_original(original), m_working(working)
{
}

X11KeyboardEventSource::~X11KeyboardEventSource()
{
    // Ending the job first returns the keyboard to its first group and syncs the posted keys, so
    // the wait below counts from the last of them. The symbols go back only after that wait, over
    // the whole range that any binding touched.
    endJob();
    if (m_mapChanged) {
        settleBeforeChange();
        sendKeySyms(m_display, m_original, m_changedLow, m_changedHigh);
    }
    discardEvents();
    XkbFreeKeyboard(m_original, XkbAllComponentsMask, True);
    XkbFreeKeyboard(m_working, XkbAllComponentsMask, True);
}

// Which key, with or without Shift, makes each character under the current group and locks.
void X11KeyboardEventSource::readLayout()
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    // A second group can be lent only if the keyboard is locked to the first one, which is what
    // switching back restores, and no key has more than one group of its own.
    m_secondGroupFree = state.locked_group == 0;
    // The unshifted pass comes first and existing entries are kept, so a character available both
    // ways is typed without Shift, and among equal keys the lowest keycode wins. Characters that
    // need the third-level shift are not found by either pass, so they count as missing and get a
    // spare key.
    for (const bool shifted : {false, true}) {
        // Locked modifiers stay in force while typing, so they belong in the lookup. With Caps
        // Lock on, a key whose type gives level 1 for Lock alone has its capital recorded as a
        // stroke without Shift.
        const unsigned modifiers = state.locked_mods | (shifted ? ShiftMask : 0);
        for (int keycode = m_working->min_key_code; keycode <= m_working->max_key_code; ++keycode) {
            const int groups = XkbKeyNumGroups(m_working, keycode);
            m_secondGroupFree = m_secondGroupFree && groups <= 1;
            bool empty = true;
            for (int i = 0; i < XkbKeyNumSyms(m_working, keycode); ++i)
                empty = empty && XkbKeySymsPtr(m_working, keycode)[i] == NoSymbol;
            if (empty) {
                // A key without symbols may still act as a modifier, and lending it would press
                // that modifier with each character. Checking in the first pass only keeps a
                // keycode from being listed twice.
                if (!shifted && m_working->map->modmap[keycode] == 0)
                    m_spareKeycodes.push_back(unsigned(keycode));
                continue;
            }
            // An effective group beyond those the key has wraps around: group 1 on a key with one
            // group reads group 0. The empty keys skipped above are the ones that could have zero
            // groups.
            const int group = state.group % groups;
            const int level = levelFor(*XkbKeyKeyType(m_working, keycode, group), modifiers);
            if (level >= XkbKeyGroupWidth(m_working, keycode, group))
                continue;
            const KeySym keysym = XkbKeySymEntry(m_working, keycode, level, group);
            // Keypad symbols also convert to digits and operators; leaving them out keeps those
            // characters on the keys that carry the plain symbols.
            if (keysym == NoSymbol || IsKeypadKey(keysym))
                continue;
            // The level stored here says whether Shift is pressed, not which level the key type
            // gave; the two differ under Caps Lock.
            const Stroke stroke{unsigned(keycode), shifted ? 1 : 0};
            if (!m_keysyms.contains(keysym))
                m_keysyms.insert(keysym, stroke);
            // Keys such as Shift or Return convert to no character or a control character, so they
            // are found by symbol only.
            const char32_t character = xkb_keysym_to_utf32(xkb_keysym_t(keysym));
            if (character != 0 && !isControlCharacter(character) && !m_layout.contains(character))
                m_layout.insert(character, stroke);
        }
    }
}

// A key type whose levels are plain, Shift, third-level shift and both, and which the layout's
// third-level shift key reaches.
void X11KeyboardEventSource::findFourLevelType()
{
    const auto levelThree = keysymStroke(XK_ISO_Level3_Shift);
    // The third-level key must work without Shift, as it is pressed before Shift in a stroke.
    if (!levelThree || levelThree->level != 0)
        return;
    const unsigned levelThreeMask = m_working->map->modmap[levelThree->keycode];
    // Without a modifier of its own, or with one that includes Shift, the key could not select
    // levels 2 and 3 apart from levels 0 and 1.
    if (levelThreeMask == 0 || (levelThreeMask & ShiftMask))
        return;
    for (int i = 0; i < m_working->map->num_types; ++i) {
        const XkbKeyTypeRec& type = m_working->map->types[i];
        if (type.num_levels == 4 && levelFor(type, 0) == 0 && levelFor(type, ShiftMask) == 1
            && levelFor(type, levelThreeMask) == 2 && levelFor(type, ShiftMask | levelThreeMask) == 3) {
            m_fourLevelType = i;
            return;
        }
    }
}

size_t X11KeyboardEventSource::levelsPerKey() const
{
    return m_fourLevelType ? 4 : 2;
}

void X11KeyboardEventSource::prepareText(const std::u32string& characters)
{
    m_text = characters;
    m_cursor = 0;
    const auto isMissing = [this](char32_t c) { return !isControlCharacter(c) && !m_layout.contains(c); };
    // Keys an earlier job lent may already hold every character this one needs.
    const bool unbound = std::any_of(m_text.begin(), m_text.end(),
                                     [&](char32_t c) { return isMissing(c) && !m_bound.contains(c); });
    const auto missing = std::find_if(m_text.begin(), m_text.end(), isMissing);
    // Binding replaces all earlier bindings, so it starts at the first character the layout lacks,
    // even if that one is still bound; starting at the first unbound one would drop it.
    if (unbound)
        bindFrom(*missing);
}

std::optional<X11KeyboardEventSource::Stroke> X11KeyboardEventSource::keysymStroke(unsigned long keysym) const
{
    const auto it = m_keysyms.constFind(keysym);
    return it == m_keysyms.constEnd() ? std::nullopt : std::optional<Stroke>(*it);
}

std::optional<X11KeyboardEventSource::Stroke> X11KeyboardEventSource::strokeFor(char32_t character)
{
    // Control characters are typed only with a key the layout has, such as Tab for 0x09; no spare
    // key is lent for them.
    if (isControlCharacter(character))
        return keysymStroke(xkb_utf32_to_keysym(character));
    if (const auto it = m_layout.constFind(character); it != m_layout.constEnd())
        return *it;
    if (const auto it = m_bound.constFind(character); it != m_bound.constEnd())
        return *it;
    return std::nullopt;
}

// Binds the character and the next missing characters of the text after it, as many as fit.
bool X11KeyboardEventSource::bindFrom(char32_t character)
{
    // With 10 spare keys, four levels and a free second group, 80 characters fit in one change.
    const size_t capacity = m_spareKeycodes.size() * levelsPerKey() * (m_secondGroupFree ? 2 : 1);
    if (capacity == 0 || xkb_utf32_to_keysym(character) == XKB_KEY_NoSymbol)
        return false;
    std::vector<char32_t> batch{character};
    // The search starts at the cursor so that characters already typed take no room. If the
    // character is not in the rest of the text, the loop does not run and it is bound alone.
    const size_t start = m_text.find(character, m_cursor);
    for (size_t i = start; i < m_text.size() && batch.size() < capacity; ++i) {
        const char32_t next = m_text[i];
        const bool wanted = !isControlCharacter(next) && !m_layout.contains(next)
                            && xkb_utf32_to_keysym(next) != XKB_KEY_NoSymbol;
        if (wanted && std::find(batch.begin(), batch.end(), next) == batch.end())
            batch.push_back(next);
    }
    // The first change only adds symbols to keys that had none, so no waiting key depends on it. A
    // later one gives lent keys new symbols, and keys still unread would turn into those.
    if (m_mapChanged)
        settleBeforeChange();
    m_bound.clear();
    std::vector<unsigned long> keysyms;
    for (char32_t c : batch)
        keysyms.push_back(xkb_utf32_to_keysym(c));
    applyBindings(keysyms);
    // The first group of every spare key fills before any second one.
    const size_t perGroup = m_spareKeycodes.size() * levelsPerKey();
    for (size_t i = 0; i < batch.size(); ++i) {
        const size_t slot = i % perGroup;
        const unsigned keycode = m_spareKeycodes[slot / levelsPerKey()];
        // With 10 keys of four levels, a group holds 40: character 45 takes slot 5, which is the
        // second spare key at level 1 in the second group.
        m_bound.insert(batch[i], Stroke{keycode, int(slot % levelsPerKey()), i >= perGroup});
    }
    return true;
}

void X11KeyboardEventSource::applyBindings(const std::vector<unsigned long>& keysyms)
{
    const size_t width = levelsPerKey();
    const size_t perGroup = m_spareKeycodes.size() * width;
    const size_t groups = keysyms.size() > perGroup ? 2 : 1;
    // A single group uses only as many keys as it needs, rounded up: 5 symbols at four levels take
    // 2 keys. Spare keys beyond these keep their older symbols, but the cleared table no longer
    // leads to them.
    const size_t keys = groups == 2 ? m_spareKeycodes.size() : (keysyms.size() + width - 1) / width;
    for (size_t k = 0; k < keys; ++k) {
        const unsigned keycode = m_spareKeycodes[k];
        XkbResizeKeySyms(m_working, int(keycode), int(width * groups));
        XkbSymMapRec& map = m_working->map->key_sym_map[keycode];
        map.kt_index[0] = map.kt_index[1] = m_fourLevelType ? (unsigned char)*m_fourLevelType : XkbTwoLevelIndex;
        map.group_info = XkbSetGroupInfo(int(groups), XkbWrapIntoRange, 0);
        map.width = (unsigned char)width;
        KeySym* syms = XkbKeySymsPtr(m_working, keycode);
        // Levels without a character of their own repeat one that is bound; they are never pressed.
        for (size_t group = 0; group < groups; ++group) {
            // The clamp keeps the start inside the list when the second group runs out: with 45
            // symbols and 40 per group, the keys from the third on repeat symbol 44 there. The
            // list must not be empty.
            const size_t first = std::min(group * perGroup + width * k, keysyms.size() - 1);
            for (size_t level = 0; level < width; ++level) {
                const size_t i = first + level;
                syms[group * width + level] = i < keysyms.size() ? keysyms[i] : keysyms[first];
            }
        }
    }
    const unsigned low = *std::min_element(m_spareKeycodes.begin(), m_spareKeycodes.begin() + keys);
    const unsigned high = *std::max_element(m_spareKeycodes.begin(), m_spareKeycodes.begin() + keys);
    // The range grows over all changes, so the destructor also restores keys that only an earlier
    // batch used.
    m_changedLow = m_mapChanged ? std::min(m_changedLow, low) : low;
    m_changedHigh = m_mapChanged ? std::max(m_changedHigh, high) : high;
    sendKeySyms(m_display, m_working, low, high);
    // No wait for the clients: the server sends every client the map's notification before any key
    // posted after the round trip, so each reads the new map before those keys.
    m_mapChanged = true;
}

void X11KeyboardEventSource::endJob()
{
    // The group switch goes before the sync so that the server has handled it too when this
    // returns. Lent keys stay bound for the next job.
    switchGroup(false);
    syncPostedKeys();
    discardEvents();
}

std::chrono::steady_clock::time_point X11KeyboardEventSource::restoreDue() const
{
    return m_lastKeyProcessed + targetReadsKeys;
}

void X11KeyboardEventSource::syncPostedKeys()
{
    XSync(m_display, False);
    // The time moves only if keys were posted since the last sync; otherwise a repeated call would
    // push the restore time back for nothing.
    if (m_keysUnsynced)
        m_lastKeyProcessed = std::chrono::steady_clock::now();
    m_keysUnsynced = false;
}

// Only the rest of the time since the last key is waited: between jobs most of it has passed.
void X11KeyboardEventSource::settleBeforeChange()
{
    syncPostedKeys();
    // If the last key was processed 100 ms ago, this sleeps 50 ms; after 150 ms it returns at
    // once.
    std::this_thread::sleep_until(restoreDue());
}

void X11KeyboardEventSource::discardEvents()
{
    // This connection never reads its events; drop the keymap notifications it was sent.
    XEvent event;
    while (XPending(m_display) > 0)
        XNextEvent(m_display, &event);
}

void X11KeyboardEventSource::switchGroup(bool second)
{
    if (second == m_inSecondGroup)
        return;
    // The request travels on the same connection as the key events, so the server applies it
    // before the keys posted after it.
    XkbLockGroup(m_display, XkbUseCoreKbd, second ? 1 : 0);
    m_inSecondGroup = second;
}

bool X11KeyboardEventSource::press(const Stroke& stroke, bool down, unsigned modifierKeycode)
{
    const auto shift = keysymStroke(XK_Shift_L).has_value() ? keysymStroke(XK_Shift_L) : keysymStroke(XK_Shift_R);
    const auto levelThree = keysymStroke(XK_ISO_Level3_Shift);
    const bool shifted = stroke.level & 1;
    const bool thirdLevel = stroke.level & 2;
    // Checked before anything is posted, so a stroke that cannot be made leaves no modifier held
    // down.
    if ((shifted && !shift) || (thirdLevel && !levelThree))
        return false;
    bool posted = true;
    if (down) {
        // Only a press switches the group, so a run of characters from the same group needs one
        // request.
        switchGroup(stroke.secondGroup);
        if (modifierKeycode)
            XTestFakeKeyEvent(m_display, modifierKeycode, True, CurrentTime);
        if (thirdLevel)
            XTestFakeKeyEvent(m_display, levelThree->keycode, True, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift->keycode, True, CurrentTime);
        posted = XTestFakeKeyEvent(m_display, stroke.keycode, True, CurrentTime);
    } else {
        // The release mirrors the press in reverse: the key goes up first, while its modifiers
        // still hold, then Shift, the third-level shift and the extra modifier.
        posted = XTestFakeKeyEvent(m_display, stroke.keycode, False, CurrentTime);
        if (shifted)
            XTestFakeKeyEvent(m_display, shift->keycode, False, CurrentTime);
        if (thirdLevel)
            XTestFakeKeyEvent(m_display, levelThree->keycode, False, CurrentTime);
        if (modifierKeycode)
            XTestFakeKeyEvent(m_display, modifierKeycode, False, CurrentTime);
    }
    XFlush(m_display);
    m_keysUnsynced = true;
    return posted;
}

bool X11KeyboardEventSource::postCharacter(char32_t character, bool keyDown, std::optional<qint64>)
{
    auto stroke = strokeFor(character);
    if (keyDown) {
        // Only a press may bind; a release looks up the stroke as it stands.
        if (!stroke && !isControlCharacter(character) && bindFrom(character))
            stroke = strokeFor(character);
        // The cursor moves after the binding, which searches for this same character from the old
        // position.
        const size_t at = m_text.find(character, m_cursor);
        if (at != std::u32string::npos)
            m_cursor = at + 1;
    }
    return stroke && press(*stroke, keyDown, 0);
}

bool X11KeyboardEventSource::postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64>)
{
    KeySym keysym = NoSymbol;
    switch (key) {
    case KeyboardKey::returnKey:
        keysym = XK_Return;
        break;
    case KeyboardKey::tab:
        keysym = XK_Tab;
        break;
    case KeyboardKey::v:
        keysym = XK_v;
        break;
    case KeyboardKey::z:
        keysym = XK_z;
        break;
    }
    // Symbols come from the layout alone, so a layout without the key makes this return false and
    // no spare key is lent.
    const auto stroke = keysymStroke(keysym);
    const auto control = keysymStroke(XK_Control_L).has_value() ? keysymStroke(XK_Control_L)
                                                                 : keysymStroke(XK_Control_R);
    if (!stroke || (command && !control))
        return false;
    return press(*stroke, keyDown, command ? control->keycode : 0);
}
