#include "platform/keyboard/RecordingKeyboardDevice.h"

#include <algorithm>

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

bool RecordingKeyboardDevice::press(const Stroke& stroke, bool down, bool)
{
    m_now += std::chrono::milliseconds(1);
    m_readAt[stroke.keycode] = m_now + m_readDelay;
    if (!down)
        return true;
    m_log.steps << QStringLiteral("press %1").arg(stroke.keycode);
    const auto spare = m_log.spareKeys.constFind(stroke.keycode);
    if (spare != m_log.spareKeys.constEnd()) {
        m_log.typed += spare->at(size_t(stroke.level) + (stroke.secondGroup ? m_layout.levelsPerKey : 0));
        return true;
    }
    for (auto it = m_layout.characters.constBegin(); it != m_layout.characters.constEnd(); ++it) {
        if (it->keycode == stroke.keycode)
            m_log.typed += it.key();
    }
    return true;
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
    std::vector<unsigned> keycodes;
    for (const SpareKey& key : keys) {
        keycodes.push_back(key.keycode);
        m_log.spareKeys[key.keycode] = key.characters;
    }
    change(QStringLiteral("lend"), keycodes);
}

void RecordingKeyboardDevice::giveBack(const std::vector<unsigned>& keycodes)
{
    for (const unsigned keycode : keycodes)
        m_log.spareKeys.remove(keycode);
    change(QStringLiteral("give back"), keycodes);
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
