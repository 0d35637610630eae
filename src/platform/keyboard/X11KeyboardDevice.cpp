#include "platform/keyboard/X11KeyboardDevice.h"

#include "platform/keyboard/LentKeysym.h"
#include "platform/keyboard/X11ClientPing.h"

#include <xkbcommon/xkbcommon.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <iterator>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A client that answers no ping gets at least this long after the last key, more for each key
// it has to read, and several times what one of our own windows takes to answer, which grows with
// the load of the machine. On a machine loaded twice over, a terminal was seen to take from half a
// second to over one before it read the first key after a keymap change, and lost every key
// changed before it read them.
constexpr auto readFloor = 3000ms;
constexpr auto readPerKey = 3ms;
constexpr int slowerThanOurs = 4;
// A client that has not answered by then is taken to be hung; typing goes on.
constexpr auto answerLimit = 10000ms;

XkbDescPtr fetchKeymap(Display* display)
{
    return XkbGetMap(display, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
}

// The shift level a key type gives for a set of modifiers.
int levelFor(const XkbKeyTypeRec& type, unsigned modifiers)
{
    const unsigned relevant = modifiers & type.mods.mask;
    for (int i = 0; i < type.map_count; ++i) {
        if (type.map[i].active && type.map[i].mods.mask == relevant)
            return type.map[i].level;
    }
    return 0;
}

bool isControlCharacter(char32_t character)
{
    return character < 0x20 || character == 0x7f;
}

// The key gives the same characters in both maps.
bool sameKey(XkbDescPtr a, XkbDescPtr b, unsigned keycode)
{
    const int groups = XkbKeyNumGroups(a, keycode);
    if (a->map->modmap[keycode] != b->map->modmap[keycode] || groups != XkbKeyNumGroups(b, keycode)
        || XkbKeyNumSyms(a, keycode) != XkbKeyNumSyms(b, keycode))
        return false;
    for (int group = 0; group < groups; ++group) {
        if (XkbKeyKeyTypeIndex(a, keycode, group) != XkbKeyKeyTypeIndex(b, keycode, group))
            return false;
    }
    return std::equal(XkbKeySymsPtr(a, keycode), XkbKeySymsPtr(a, keycode) + XkbKeyNumSyms(a, keycode),
                      XkbKeySymsPtr(b, keycode));
}

// Gives the key in `to` the symbols, types and groups it has in `from`.
void copyKey(XkbDescPtr from, XkbDescPtr to, unsigned keycode)
{
    const int count = XkbKeyNumSyms(from, keycode);
    KeySym* syms = XkbResizeKeySyms(to, int(keycode), count);
    if (!syms)
        return;
    std::copy_n(XkbKeySymsPtr(from, keycode), count, syms);
    const XkbSymMapRec& source = from->map->key_sym_map[keycode];
    XkbSymMapRec& target = to->map->key_sym_map[keycode];
    std::copy(std::begin(source.kt_index), std::end(source.kt_index), std::begin(target.kt_index));
    target.group_info = source.group_info;
    target.width = source.width;
}

} // namespace

std::unique_ptr<X11KeyboardDevice> X11KeyboardDevice::create(Display* display, X11ClientPing& ping)
{
    XkbDescPtr original = fetchKeymap(display);
    XkbDescPtr working = fetchKeymap(display);
    if (!original || !working) {
        if (original)
            XkbFreeKeyboard(original, XkbAllComponentsMask, True);
        if (working)
            XkbFreeKeyboard(working, XkbAllComponentsMask, True);
        return nullptr;
    }
    std::unique_ptr<X11KeyboardDevice> device(new X11KeyboardDevice(display, ping, original, working));
    device->readLayout();
    device->findFourLevelType();
    device->findKeys();
    device->findQuietModifier();
    return device;
}

X11KeyboardDevice::X11KeyboardDevice(Display* display, X11ClientPing& ping, XkbDescPtr original, XkbDescPtr working)
    : m_display(display), m_ping(ping), m_original(original), m_working(working)
{
}

X11KeyboardDevice::~X11KeyboardDevice()
{
    endJob();
    XkbFreeKeyboard(m_original, XkbAllComponentsMask, True);
    XkbFreeKeyboard(m_working, XkbAllComponentsMask, True);
}

// Which key, with or without Shift, makes each character under the current group and locks.
void X11KeyboardDevice::readLayout()
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    m_readGroup = state.group;
    m_readLockedModifiers = state.locked_mods;
    bool secondGroupFree = state.locked_group == 0;
    for (const bool shifted : {false, true}) {
        const unsigned modifiers = state.locked_mods | (shifted ? ShiftMask : 0);
        for (int keycode = m_working->min_key_code; keycode <= m_working->max_key_code; ++keycode) {
            const int groups = XkbKeyNumGroups(m_working, keycode);
            secondGroupFree = secondGroupFree && groups <= 1;
            bool empty = true;
            for (int i = 0; i < XkbKeyNumSyms(m_working, keycode); ++i)
                empty = empty && XkbKeySymsPtr(m_working, keycode)[i] == NoSymbol;
            if (empty) {
                if (!shifted && m_working->map->modmap[keycode] == 0)
                    m_layout.spareKeycodes.push_back(unsigned(keycode));
                continue;
            }
            const int group = state.group % groups;
            const int level = levelFor(*XkbKeyKeyType(m_working, keycode, group), modifiers);
            if (level >= XkbKeyGroupWidth(m_working, keycode, group))
                continue;
            const KeySym keysym = XkbKeySymEntry(m_working, keycode, level, group);
            if (keysym == NoSymbol || IsKeypadKey(keysym))
                continue;
            const Stroke stroke{unsigned(keycode), shifted ? 1 : 0};
            if (!m_keysyms.contains(keysym))
                m_keysyms.insert(keysym, stroke);
            const char32_t character = xkb_keysym_to_utf32(xkb_keysym_t(keysym));
            if (character != 0 && !isControlCharacter(character) && !m_layout.characters.contains(character))
                m_layout.characters.insert(character, stroke);
        }
    }
    m_layout.secondGroupFree = secondGroupFree;
    if (m_layout.spareKeycodes.size() > 1) {
        m_emptyKey = m_layout.spareKeycodes.back();
        m_layout.spareKeycodes.pop_back();
    }
}

// A key type whose levels are plain, Shift, third-level shift and both, and which the layout's
// third-level shift key reaches.
void X11KeyboardDevice::findFourLevelType()
{
    const auto levelThree = keysymStroke(XK_ISO_Level3_Shift);
    if (!levelThree || levelThree->level != 0)
        return;
    const unsigned levelThreeMask = m_working->map->modmap[levelThree->keycode];
    if (levelThreeMask == 0 || (levelThreeMask & ShiftMask))
        return;
    for (int i = 0; i < m_working->map->num_types; ++i) {
        const XkbKeyTypeRec& type = m_working->map->types[i];
        if (type.num_levels == 4 && levelFor(type, 0) == 0 && levelFor(type, ShiftMask) == 1
            && levelFor(type, levelThreeMask) == 2 && levelFor(type, ShiftMask | levelThreeMask) == 3) {
            m_fourLevelType = i;
            m_layout.levelsPerKey = 4;
            return;
        }
    }
}

// The named keys, the modifiers and the control characters the layout has keys for.
void X11KeyboardDevice::findKeys()
{
    const std::pair<KeyboardKey, KeySym> named[] = {
        {KeyboardKey::returnKey, XK_Return}, {KeyboardKey::tab, XK_Tab}, {KeyboardKey::v, XK_v}, {KeyboardKey::z, XK_z}};
    for (const auto& [key, keysym] : named) {
        if (const auto stroke = keysymStroke(keysym))
            m_layout.keys.insert(key, *stroke);
    }
    for (char32_t c = 1; c <= 0x7f; c = c == 0x1f ? 0x7f : c + 1) {
        if (const auto stroke = keysymStroke(xkb_utf32_to_keysym(c)))
            m_layout.characters.insert(c, *stroke);
    }
    m_shift = keysymStroke(XK_Shift_L) ? keysymStroke(XK_Shift_L) : keysymStroke(XK_Shift_R);
    m_levelThree = keysymStroke(XK_ISO_Level3_Shift);
    m_control = keysymStroke(XK_Control_L) ? keysymStroke(XK_Control_L) : keysymStroke(XK_Control_R);
}

// Locked for a moment with no key pressed meanwhile, a modifier changes what no key gives; one
// that no key sets does not even light an indicator. Never one already locked: locking it again
// would change nothing, and no application would hear of it.
void X11KeyboardDevice::findQuietModifier()
{
    unsigned set = 0;
    for (int keycode = m_working->min_key_code; keycode <= m_working->max_key_code; ++keycode)
        set |= m_working->map->modmap[keycode];
    const unsigned candidates[] = {Mod3Mask, Mod5Mask, Mod4Mask, Mod1Mask, ShiftMask, ControlMask};
    for (const bool needUnset : {true, false}) {
        for (const unsigned mask : candidates) {
            if (!(mask & m_readLockedModifiers) && !(needUnset && (mask & set))) {
                m_quietModifier = mask;
                return;
            }
        }
    }
}

std::optional<KeyboardDevice::Stroke> X11KeyboardDevice::keysymStroke(unsigned long keysym) const
{
    const auto it = m_keysyms.constFind(keysym);
    return it == m_keysyms.constEnd() ? std::nullopt : std::optional<Stroke>(*it);
}

void X11KeyboardDevice::lend(const std::vector<SpareKey>& keys)
{
    const size_t width = m_layout.levelsPerKey;
    std::vector<unsigned> keycodes;
    for (const SpareKey& key : keys) {
        const bool secondGroup =
            key.characters.size() > width && std::any_of(key.characters.begin() + ptrdiff_t(width),
                                                         key.characters.end(), [](char32_t c) { return c != 0; });
        const size_t groups = secondGroup ? 2 : 1;
        XkbResizeKeySyms(m_working, int(key.keycode), int(width * groups));
        XkbSymMapRec& map = m_working->map->key_sym_map[key.keycode];
        map.kt_index[0] = map.kt_index[1] = m_fourLevelType ? (unsigned char)*m_fourLevelType : XkbTwoLevelIndex;
        map.group_info = XkbSetGroupInfo(int(groups), XkbWrapIntoRange, 0);
        map.width = (unsigned char)width;
        KeySym* syms = XkbKeySymsPtr(m_working, key.keycode);
        // Levels without a character of their own repeat one that is lent; they are never pressed.
        const auto held = std::find_if(key.characters.begin(), key.characters.end(), [](char32_t c) { return c != 0; });
        const char32_t filler = held == key.characters.end() ? 0 : *held;
        for (size_t i = 0; i < width * groups; ++i)
            syms[i] = LentKeysym::forCharacter(key.characters[i] != 0 ? key.characters[i] : filler);
        keycodes.push_back(key.keycode);
    }
    XkbDescPtr server = fetchKeymap(m_display);
    if (!server)
        return;
    sendChanged(m_working, keycodes, server);
    XkbFreeKeyboard(server, XkbAllComponentsMask, True);
    // No wait for the clients: the server sends every client the map's notification before any key
    // posted after the round trip, so each reads the new map before those keys.
}

// A key another program has changed since is its now and stays as it is.
void X11KeyboardDevice::giveBack(const std::vector<unsigned>& keycodes)
{
    XkbDescPtr server = fetchKeymap(m_display);
    if (!server)
        return;
    std::vector<unsigned> ours;
    std::copy_if(keycodes.begin(), keycodes.end(), std::back_inserter(ours),
                 [&](unsigned keycode) { return isOurs(server, keycode); });
    sendChanged(m_original, ours, server);
    XkbFreeKeyboard(server, XkbAllComponentsMask, True);
}

bool X11KeyboardDevice::isOurs(XkbDescPtr server, unsigned keycode) const
{
    return server->min_key_code == m_working->min_key_code && server->max_key_code == m_working->max_key_code
        && sameKey(server, m_working, keycode);
}

bool X11KeyboardDevice::isCurrent()
{
    XkbStateRec state{};
    XkbGetState(m_display, XkbUseCoreKbd, &state);
    // Our own typing switches the group only within a job.
    if (state.group != m_readGroup || state.locked_mods != m_readLockedModifiers)
        return false;
    XkbDescPtr server = fetchKeymap(m_display);
    if (!server)
        return false;
    bool current = true;
    for (int keycode = m_working->min_key_code; current && keycode <= m_working->max_key_code; ++keycode)
        current = isOurs(server, unsigned(keycode));
    XkbFreeKeyboard(server, XkbAllComponentsMask, True);
    return current;
}

// The keys as `map` has them, in one keymap change from the lowest to the highest: every
// application reads the whole map again for each change, and spare keys lie scattered among the
// layout's, so a change for each run of neighbouring keys had a terminal read it some fifteen
// times for one insertion. The keys between go as `server` has them, so that a key another
// program has changed stays its. Then a round trip, so the server has them all.
void X11KeyboardDevice::sendChanged(XkbDescPtr map, const std::vector<unsigned>& keycodes, XkbDescPtr server)
{
    if (keycodes.empty())
        return;
    for (const unsigned keycode : keycodes)
        copyKey(map, server, keycode);
    const auto [low, high] = std::minmax_element(keycodes.begin(), keycodes.end());
    XkbMapChangesRec changes{};
    changes.changed = XkbKeySymsMask;
    changes.first_key_sym = KeyCode(*low);
    changes.num_key_syms = (unsigned char)(*high - *low + 1);
    XkbChangeMap(m_display, server, &changes);
    XSync(m_display, False);
}

// The server gives the applications the keyboard a key comes from, as a new keyboard, whenever
// that is another than the last one's: our keys come from the XTEST keyboard, the user's from
// their own. A key that gives nothing has that happen now rather than at the first typed key.
// Then two changes of the state, so that the applications hear it after that and end with it as
// it was.
void X11KeyboardDevice::announceState()
{
    if (m_emptyKey) {
        XTestFakeKeyEvent(m_display, *m_emptyKey, True, CurrentTime);
        XTestFakeKeyEvent(m_display, *m_emptyKey, False, CurrentTime);
    }
    if (m_quietModifier != 0) {
        XkbLockModifiers(m_display, XkbUseCoreKbd, m_quietModifier, m_quietModifier);
        XkbLockModifiers(m_display, XkbUseCoreKbd, m_quietModifier, 0);
    }
    XFlush(m_display);
}

void X11KeyboardDevice::endJob()
{
    holdLevel(0);
    switchGroup(false);
    XSync(m_display, False);
    discardEvents();
}

bool X11KeyboardDevice::readerTakesPing()
{
    if (!m_readerTakesPing)
        m_readerTakesPing = m_reader && m_ping.takesPing(*m_reader);
    return *m_readerTakesPing;
}

bool X11KeyboardDevice::readerAnswered()
{
    return m_reader && readerTakesPing() && m_ping.ping(*m_reader, answerLimit).has_value();
}

std::chrono::steady_clock::duration X11KeyboardDevice::readAllowance() const
{
    return std::max<std::chrono::steady_clock::duration>(readFloor, readPerKey * m_unreadPresses);
}

std::chrono::steady_clock::time_point X11KeyboardDevice::keysReadBy()
{
    if (m_unreadPresses == 0)
        return {};
    // A client that answers pings says when it has read them.
    return readerTakesPing() ? m_lastPress : m_lastPress + readAllowance();
}

void X11KeyboardDevice::waitForReader()
{
    auto wait = readAllowance();
    if (const auto own = m_ping.ownWindow()) {
        if (const auto answer = m_ping.ping(*own, answerLimit))
            wait = std::max(wait, *answer * slowerThanOurs);
    }
    std::this_thread::sleep_until(m_lastPress + wait);
}

// The ping goes out on another connection, so the keys must have reached the server first: it
// hands each key to the client as it takes it in, before the ping.
void X11KeyboardDevice::awaitKeysRead()
{
    XSync(m_display, False);
    const bool answered = readerAnswered();
    m_reader.reset();
    m_readerKnown = false;
    if (!answered)
        waitForReader();
    m_unreadPresses = 0;
}

void X11KeyboardDevice::discardEvents()
{
    // This connection never reads its events; drop the keymap notifications it was sent.
    XEvent event;
    while (XPending(m_display) > 0)
        XNextEvent(m_display, &event);
}

// A level's modifiers stay held from one key to the next that needs them, as a typist holds Shift
// through a word in capitals: each change of them costs the server a key event and every
// application a state event, and typing off the layout changes them for most characters. The
// command modifier is never held past its key.
void X11KeyboardDevice::holdLevel(int level)
{
    const int changed = level ^ m_heldLevel;
    if (changed & 2)
        XTestFakeKeyEvent(m_display, m_levelThree->keycode, (level & 2) ? True : False, CurrentTime);
    if (changed & 1)
        XTestFakeKeyEvent(m_display, m_shift->keycode, (level & 1) ? True : False, CurrentTime);
    m_heldLevel = level;
}

void X11KeyboardDevice::switchGroup(bool second)
{
    if (second == m_inSecondGroup)
        return;
    XkbLockGroup(m_display, XkbUseCoreKbd, second ? 1 : 0);
    m_inSecondGroup = second;
}

bool X11KeyboardDevice::press(const Stroke& stroke, bool down, bool command)
{
    const bool shifted = stroke.level & 1;
    const bool thirdLevel = stroke.level & 2;
    if ((shifted && !m_shift) || (thirdLevel && !m_levelThree) || (command && !m_control))
        return false;
    if (!m_readerKnown) {
        m_reader = m_ping.focusedClient();
        m_readerTakesPing.reset();
        m_readerKnown = true;
    }
    const unsigned modifier = command ? m_control->keycode : 0;
    bool posted = true;
    if (down) {
        ++m_unreadPresses;
        holdLevel(stroke.level);
        switchGroup(stroke.secondGroup);
        if (modifier)
            XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
        posted = XTestFakeKeyEvent(m_display, stroke.keycode, True, CurrentTime);
    } else {
        posted = XTestFakeKeyEvent(m_display, stroke.keycode, False, CurrentTime);
        if (modifier)
            XTestFakeKeyEvent(m_display, modifier, False, CurrentTime);
    }
    XFlush(m_display);
    m_lastPress = std::chrono::steady_clock::now();
    return posted;
}
