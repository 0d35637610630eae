#include "platform/keyboard/RecordingKeyboardEvents.h"

#include <thread>

namespace {

QString keyName(KeyboardKey key)
{
    switch (key) {
    case KeyboardKey::returnKey:
        return QStringLiteral("Return");
    case KeyboardKey::tab:
        return QStringLiteral("Tab");
    case KeyboardKey::v:
        return QStringLiteral("V");
    case KeyboardKey::z:
        return QStringLiteral("Z");
    }
    return {};
}

class RecordingSource final : public KeyboardEventSource {
public:
    explicit RecordingSource(RecordingKeyboardEvents& owner) : m_owner(owner) {}

    void prepareText(const std::u32string&) override {}

    bool postCharacter(char32_t character, bool keyDown, std::optional<qint64> pid) override
    {
        const bool fails = keyDown ? m_owner.failsDown(character) : m_owner.failsUp(character);
        const QString event = (keyDown ? QStringLiteral("down ") : QStringLiteral("up "))
                              + RecordingKeyboardEvents::describe(character);
        m_owner.characterPosted();
        return m_owner.record(event, pid, fails);
    }

    bool postKey(KeyboardKey key, bool command, bool keyDown, std::optional<qint64> pid) override
    {
        const QString event = (keyDown ? QStringLiteral("down ") : QStringLiteral("up "))
                              + (command ? QStringLiteral("Ctrl+") : QString()) + keyName(key);
        return m_owner.record(event, pid, false);
    }

private:
    RecordingKeyboardEvents& m_owner;
};

} // namespace

std::unique_ptr<KeyboardEventSource> RecordingKeyboardEvents::createSource()
{
    QMutexLocker lock(&m_mutex);
    if (m_sourcesFail)
        return nullptr;
    ++m_sourcesCreated;
    return std::make_unique<RecordingSource>(*this);
}

std::optional<std::chrono::steady_clock::time_point> RecordingKeyboardEvents::keymapRestoreDue() const
{
    QMutexLocker lock(&m_mutex);
    return m_restoreDue;
}

void RecordingKeyboardEvents::restoreKeymap()
{
    const auto due = keymapRestoreDue();
    if (!due)
        return;
    std::this_thread::sleep_until(*due);
    QMutexLocker lock(&m_mutex);
    m_restoreDue.reset();
    m_events << QStringLiteral("restore keymap");
}

void RecordingKeyboardEvents::lendKeymapOnTyping(std::chrono::milliseconds settle)
{
    QMutexLocker lock(&m_mutex);
    m_settle = settle;
}

void RecordingKeyboardEvents::characterPosted()
{
    QMutexLocker lock(&m_mutex);
    if (m_settle)
        m_restoreDue = std::chrono::steady_clock::now() + *m_settle;
}

void RecordingKeyboardEvents::recordWait(std::chrono::microseconds duration)
{
    QMutexLocker lock(&m_mutex);
    m_events << QStringLiteral("wait %1us").arg(duration.count());
}

void RecordingKeyboardEvents::setSourcesFail(bool fail)
{
    QMutexLocker lock(&m_mutex);
    m_sourcesFail = fail;
}

void RecordingKeyboardEvents::failKeyDown(char32_t character)
{
    QMutexLocker lock(&m_mutex);
    m_failDown.insert(character);
}

void RecordingKeyboardEvents::failKeyUp(char32_t character)
{
    QMutexLocker lock(&m_mutex);
    m_failUp.insert(character);
}

QStringList RecordingKeyboardEvents::events() const
{
    QMutexLocker lock(&m_mutex);
    return m_events;
}

QList<qint64> RecordingKeyboardEvents::destinations() const
{
    QMutexLocker lock(&m_mutex);
    return m_destinations;
}

int RecordingKeyboardEvents::sourcesCreated() const
{
    QMutexLocker lock(&m_mutex);
    return m_sourcesCreated;
}

void RecordingKeyboardEvents::clear()
{
    QMutexLocker lock(&m_mutex);
    m_events.clear();
    m_destinations.clear();
}

bool RecordingKeyboardEvents::record(const QString& event, std::optional<qint64> pid, bool fails)
{
    QMutexLocker lock(&m_mutex);
    if (fails)
        return false;
    m_events << event;
    m_destinations << pid.value_or(-1);
    return true;
}

bool RecordingKeyboardEvents::failsDown(char32_t character) const
{
    QMutexLocker lock(&m_mutex);
    return m_failDown.contains(character);
}

bool RecordingKeyboardEvents::failsUp(char32_t character) const
{
    QMutexLocker lock(&m_mutex);
    return m_failUp.contains(character);
}

QString RecordingKeyboardEvents::describe(char32_t character)
{
    if (character > 0x20 && character < 0x7f)
        return QLatin1Char('\'') + QChar(char16_t(character)) + QLatin1Char('\'');
    return QStringLiteral("U+") + QStringLiteral("%1").arg(uint(character), 4, 16, QLatin1Char('0')).toUpper();
}
