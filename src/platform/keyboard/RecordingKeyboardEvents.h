#pragma once

#include "platform/keyboard/KeyboardEvents.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QStringList>

#include <chrono>

// Keyboard events for tests: every event posted, and every wait reported to it, is written down
// in order as text ("down 'a'", "wait 10000us", "up Ctrl+V", "restore keymap"); chosen characters
// or whole sources can be made to fail, and typed characters can be made to lend the keymap.
class RecordingKeyboardEvents final : public KeyboardEvents {
public:
    std::unique_ptr<KeyboardEventSource> createSource() override;
    std::optional<std::chrono::steady_clock::time_point> keymapRestoreDue() const override;
    void restoreKeymap() override;
    // Its sources hold nothing to let go of.
    void close() override {}

    void recordWait(std::chrono::microseconds duration);
    void setSourcesFail(bool fail);
    void failKeyDown(char32_t character);
    void failKeyUp(char32_t character);
    // From now on each character posted lends the keymap until `settle` after it.
    void lendKeymapOnTyping(std::chrono::milliseconds settle);

    QStringList events() const;
    // The destination of each posted event, in order; -1 stands for the focused application.
    QList<qint64> destinations() const;
    int sourcesCreated() const;
    void clear();

    // Called by the sources it made.
    bool record(const QString& event, std::optional<qint64> pid, bool fails);
    void characterPosted();
    bool failsDown(char32_t character) const;
    bool failsUp(char32_t character) const;

    static QString describe(char32_t character);

private:
    mutable QMutex m_mutex;
    QStringList m_events;
    QList<qint64> m_destinations;
    bool m_sourcesFail = false;
    QSet<char32_t> m_failDown;
    QSet<char32_t> m_failUp;
    int m_sourcesCreated = 0;
    std::optional<std::chrono::milliseconds> m_settle;
    std::optional<std::chrono::steady_clock::time_point> m_restoreDue;
};
