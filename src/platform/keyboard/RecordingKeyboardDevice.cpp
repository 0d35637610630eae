#include "platform/keyboard/RecordingKeyboardDevice.h"

#include <algorithm>
#include <utility>

RecordingKeyboardDevice::RecordingKeyboardDevice(Log& log, size_t spareKeys, size_t levelsPerKey,
                                                 bool secondGroupFree, std::chrono::milliseconds readDelay)
    : m_log(log), m_readDelay(readDelay)
{
    for (char32_t c = U'a'; c <= U'z'; ++c)
        m_layout.characters.insert(c, Stroke{unsigned(38 + (c - U'a')), 0, false});
    m_layout.keys.insert(KeyboardKey::returnKey, Stroke{36, 0, false});
    for (size_t i = 0; i < spareKeys; ++i)
        m_layout.spareKeycodes.push_back(unsigned(200 + i));
    m_layout.levelsPerKey = levelsPerKey;
    m_layout.secondGroupFree = secondGroupFree;
}

RecordingKeyboardDevice::~RecordingKeyboardDevice()
{
    m_log.typedUnderLateState = readUnderLateState();
}

// A spare key's characters as lent, or the one character of a key of the layout.
std::vector<char32_t> RecordingKeyboardDevice::charactersOf(unsigned keycode) const
{
    if (const auto spare = m_log.spareKeys.constFind(keycode); spare != m_log.spareKeys.constEnd())
        return *spare;
    for (auto it = m_layout.characters.constBegin(); it != m_layout.characters.constEnd(); ++it) {
        if (it->keycode == keycode)
            return {it.key()};
    }
    return {};
}

bool RecordingKeyboardDevice::press(const Stroke& stroke, bool down, bool)
{
    m_now += std::chrono::milliseconds(1);
    m_readAt[stroke.keycode] = m_now + m_readDelay;
    const std::vector<char32_t> characters = charactersOf(stroke.keycode);
    m_events.push_back({down ? Event::Kind::down : Event::Kind::up, m_now, stroke, characters});
    if (!down)
        return true;
    m_log.steps << QStringLiteral("press %1").arg(stroke.keycode);
    const size_t slot = characters.size() > 1 ? size_t(stroke.level) + (stroke.secondGroup ? m_layout.levelsPerKey : 0) : 0;
    if (slot < characters.size())
        m_log.typed += characters[slot];
    return true;
}

// The modifiers and group the keyboard has once every event sent by `time` is in: a key's
// modifiers are held while it is down, and the group stays where the last key put it.
RecordingKeyboardDevice::State RecordingKeyboardDevice::stateAt(std::chrono::milliseconds time) const
{
    State state;
    for (const Event& event : m_events) {
        if (event.at > time)
            break;
        if (event.kind == Event::Kind::down)
            state = {event.stroke.level, event.stroke.secondGroup};
        else if (event.kind == Event::Kind::up)
            state.level = 0;
    }
    return state;
}

// A key pressed at a level or in a group the keyboard did not have is preceded by a change of
// the state, which the target reads before the key; so is a release of such a key. A keymap
// change leaves the target's state stale until its next keyboard event: a change of the state
// sets it, a key reads it from the keyboard as it is when the target gets there.
std::u32string RecordingKeyboardDevice::readUnderLateState() const
{
    std::u32string read;
    State target;
    bool serverSecondGroup = false;
    bool stale = false;
    for (const Event& event : m_events) {
        switch (event.kind) {
        case Event::Kind::keymap:
            stale = true;
            break;
        case Event::Kind::state:
            stale = false;
            target = stateAt(event.at);
            break;
        case Event::Kind::down: {
            if (event.stroke.level != 0 || event.stroke.secondGroup != serverSecondGroup) {
                stale = false;
                target = {event.stroke.level, event.stroke.secondGroup};
            }
            serverSecondGroup = event.stroke.secondGroup;
            if (std::exchange(stale, false))
                target = stateAt(event.at + m_readDelay);
            const size_t slot = event.characters.size() > 1
                                    ? size_t(target.level) + (target.secondGroup ? m_layout.levelsPerKey : 0)
                                    : 0;
            if (slot < event.characters.size())
                read += event.characters[slot];
            break;
        }
        case Event::Kind::up:
            if (event.stroke.level != 0)
                target.level = 0;
            break;
        }
    }
    return read;
}

void RecordingKeyboardDevice::change(const QString& step, const std::vector<unsigned>& keycodes)
{
    QStringList names;
    for (const unsigned keycode : keycodes) {
        names << QString::number(keycode);
        if (m_readAt.value(keycode, m_now) > m_now)
            m_log.changesBeforeRead << QStringLiteral("%1 %2 at %3 ms").arg(step).arg(keycode).arg(m_now.count());
    }
    m_log.steps << step + QLatin1Char(' ') + names.join(QLatin1Char(' '));
}

void RecordingKeyboardDevice::lend(const std::vector<SpareKey>& keys)
{
    m_events.push_back({Event::Kind::keymap, m_now, {}, {}});
    std::vector<unsigned> keycodes;
    for (const SpareKey& key : keys) {
        keycodes.push_back(key.keycode);
        m_log.spareKeys[key.keycode] = key.characters;
    }
    change(QStringLiteral("lend"), keycodes);
}

void RecordingKeyboardDevice::giveBack(const std::vector<unsigned>& keycodes)
{
    m_events.push_back({Event::Kind::keymap, m_now, {}, {}});
    for (const unsigned keycode : keycodes)
        m_log.spareKeys.remove(keycode);
    change(QStringLiteral("give back"), keycodes);
}

void RecordingKeyboardDevice::announceState()
{
    m_events.push_back({Event::Kind::state, m_now, {}, {}});
    m_log.steps << QStringLiteral("announce the state");
}

// The target answers once it has read the last key pressed.
void RecordingKeyboardDevice::awaitKeysRead()
{
    for (const auto readAt : m_readAt)
        m_now = std::max(m_now, readAt);
    m_log.steps << QStringLiteral("confirm");
}

std::chrono::steady_clock::time_point RecordingKeyboardDevice::keysReadBy()
{
    std::chrono::milliseconds last = m_now;
    for (const auto readAt : m_readAt)
        last = std::max(last, readAt);
    return std::chrono::steady_clock::time_point(last);
}
