#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <optional>

// Which window asked for the clipboard while Qt answers it. Qt hands each X event to the native
// event filters before it handles the event itself, and takes our data for a clipboard request
// right then, on the main thread: a read of our data during that time is that window's; a read at
// any other time is our own.
class ClipboardRequests final : public QObject, private QAbstractNativeEventFilter {
public:
    // Made on the main thread; sees nothing unless Qt runs on X11.
    ClipboardRequests();

    std::optional<uint32_t> requestorBeingAnswered() const { return m_requestor; }

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    uint32_t m_clipboard = 0;
    std::optional<uint32_t> m_requestor;
};
