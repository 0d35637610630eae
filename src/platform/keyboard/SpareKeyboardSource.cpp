#include "platform/keyboard/SpareKeyboardSource.h"

#include "platform/keyboard/LentKeysym.h"

#include <algorithm>

namespace {

bool isControlCharacter(char32_t character)
{
    return character < 0x20 || character == 0x7f;
}

bool hasKeysym(char32_t character)
{
    return LentKeysym::forCharacter(character) != 0;
}

} // namespace

SpareKeyboardSource::SpareKeyboardSource(std::unique_ptr<KeyboardDevice> device)
    : m_device(std::move(device)), m_layout(m_device->layout())
{
    const size_t groups = m_layout.secondGroupFree ? 2 : 1;
    m_slots.assign(m_layout.spareKeycodes.size() * m_layout.levelsPerKey * groups, 0);
}

SpareKeyboardSource::~SpareKeyboardSource()
{
    endJob();
    if (m_lent.isEmpty())
        return;
    change(m_lent);
    std::vector<unsigned> keycodes(m_lent.begin(), m_lent.end());
    std::sort(keycodes.begin(), keycodes.end());
    m_device->giveBack(keycodes);
    m_device->announceState();
}

bool SpareKeyboardSource::isMissing(char32_t character) const
{
    return !isControlCharacter(character) && !m_layout.characters.contains(character) && hasKeysym(character);
}

void SpareKeyboardSource::prepareText(const std::u32string& characters)
{
    m_text = characters;
    m_cursor = 0;
    // Keys an earlier job lent may already hold every character this one needs.
    const auto unlent = std::find_if(m_text.begin(), m_text.end(),
                                     [this](char32_t c) { return isMissing(c) && !m_slotOf.contains(c); });
    const auto first = std::find_if(m_text.begin(), m_text.end(), [this](char32_t c) { return isMissing(c); });
    // Every job starts with the state announced, once the keymap has changed for it: the keys
    // before may have come from the user's own keyboard, and a key from another keyboard than
    // the last one gives the applications the keyboard afresh.
    if (unlent == m_text.end() || !lendFrom(size_t(first - m_text.begin()), *first))
        m_device->announceState();
}

unsigned SpareKeyboardSource::slotKeycode(size_t slot) const
{
    const size_t perGroup = m_layout.spareKeycodes.size() * m_layout.levelsPerKey;
    return m_layout.spareKeycodes[(slot % perGroup) / m_layout.levelsPerKey];
}

KeyboardDevice::Stroke SpareKeyboardSource::slotStroke(size_t slot) const
{
    const size_t perGroup = m_layout.spareKeycodes.size() * m_layout.levelsPerKey;
    return {slotKeycode(slot), int(slot % m_layout.levelsPerKey), slot >= perGroup};
}

std::optional<KeyboardDevice::Stroke> SpareKeyboardSource::strokeFor(char32_t character) const
{
    if (const auto it = m_layout.characters.constFind(character); it != m_layout.characters.constEnd())
        return *it;
    if (const auto it = m_slotOf.constFind(character); it != m_slotOf.constEnd())
        return slotStroke(*it);
    return std::nullopt;
}

// The character and the next missing characters of the text from `position` on, as many as the
// spare keys hold.
std::vector<char32_t> SpareKeyboardSource::wantedFrom(size_t position, char32_t character) const
{
    std::vector<char32_t> wanted{character};
    for (size_t i = position; i < m_text.size() && wanted.size() < m_slots.size(); ++i) {
        const char32_t next = m_text[i];
        if (isMissing(next) && std::find(wanted.begin(), wanted.end(), next) == wanted.end())
            wanted.push_back(next);
    }
    return wanted;
}

// The slots that hold no wanted character: first those on keys the target has read every press
// of, empty ones before ones whose character a later job might still use.
std::vector<size_t> SpareKeyboardSource::freeSlots(const QSet<char32_t>& wanted) const
{
    std::vector<size_t> found;
    for (size_t slot = 0; slot < m_slots.size(); ++slot) {
        if (!wanted.contains(m_slots[slot]))
            found.push_back(slot);
    }
    std::stable_sort(found.begin(), found.end(), [this](size_t a, size_t b) {
        const auto rank = [this](size_t slot) {
            return std::pair(m_unread.contains(slotKeycode(slot)), m_slots[slot] != 0);
        };
        return rank(a) < rank(b);
    });
    return found;
}

// Lends keys to the wanted characters that hold none, keeping those that do.
bool SpareKeyboardSource::lendFrom(size_t position, char32_t character)
{
    if (m_slots.empty() || !hasKeysym(character))
        return false;
    const std::vector<char32_t> wanted = wantedFrom(position, character);
    const QSet<char32_t> wantedSet(wanted.begin(), wanted.end());
    const std::vector<size_t> open = freeSlots(wantedSet);
    auto next = open.begin();
    QSet<unsigned> changed;
    for (const char32_t c : wanted) {
        if (m_slotOf.contains(c))
            continue;
        const size_t slot = *next++;
        m_slotOf.remove(m_slots[slot]);
        m_slots[slot] = c;
        m_slotOf.insert(c, slot);
        changed.insert(slotKeycode(slot));
    }
    change(changed);
    std::vector<KeyboardDevice::SpareKey> keys;
    const size_t width = m_layout.levelsPerKey;
    const size_t perGroup = m_layout.spareKeycodes.size() * width;
    for (size_t k = 0; k < m_layout.spareKeycodes.size(); ++k) {
        const unsigned keycode = m_layout.spareKeycodes[k];
        if (!changed.contains(keycode))
            continue;
        KeyboardDevice::SpareKey key{keycode, {}};
        for (size_t group = 0; group * perGroup < m_slots.size(); ++group) {
            const auto first = m_slots.begin() + ptrdiff_t(group * perGroup + k * width);
            key.characters.insert(key.characters.end(), first, first + ptrdiff_t(width));
        }
        keys.push_back(std::move(key));
    }
    m_device->lend(keys);
    m_device->announceState();
    m_lent.unite(changed);
    return true;
}

// Before those keys change: the target's word that it has read every press of them.
void SpareKeyboardSource::change(const QSet<unsigned>& keycodes)
{
    if (!m_unread.intersects(keycodes))
        return;
    m_device->awaitKeysRead();
    m_unread.clear();
}

bool SpareKeyboardSource::press(const KeyboardDevice::Stroke& stroke, bool down, bool command)
{
    m_unread.insert(stroke.keycode);
    return m_device->press(stroke, down, command);
}

bool SpareKeyboardSource::postCharacter(char32_t character, bool keyDown, std::optional<qint64>)
{
    auto stroke = strokeFor(character);
    if (keyDown) {
        const size_t at = m_text.find(character, m_cursor);
        if (!stroke && isMissing(character) && lendFrom(at == std::u32string::npos ? m_text.size() : at, character))
            stroke = strokeFor(character);
        if (at != std::u32string::npos)
            m_cursor = at + 1;
    }
    return stroke && press(*stroke, keyDown, false);
}

bool SpareKeyboardSource::postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64>)
{
    const auto it = m_layout.keys.constFind(key);
    return it != m_layout.keys.constEnd() && press(*it, keyDown, command);
}

void SpareKeyboardSource::endJob()
{
    m_device->endJob();
    m_lastJobEnded = std::chrono::steady_clock::now();
}
