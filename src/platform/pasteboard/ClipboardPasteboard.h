#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QByteArray>
#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

class ClipboardRequests;

// The pasteboard over Qt's clipboard. The clipboard belongs to the main thread, so calls from
// other threads wait there for their turn. The change counter counts our own writes as they are
// made and another program's writes as the clipboard reports them. A read of a pasted text counts
// as its reader's when the X window that asked for it belongs to the reader's process.
class ClipboardPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    ClipboardPasteboard();

    Contents save() override;
    void restore(const Contents& contents) override;
    void setText(const QString& text, std::optional<qint64> reader) override;
    void setImage(const QImage& image) override;
    std::optional<QString> text() override;
    quint64 changeCount() override;
    bool textWasRead() override;
    bool servesOnly(const QString& text) override;

private:
    void onMainThread(const std::function<void()>& work);
    void write(const std::function<void()>& work);
    void clipboardChanged();
    // What a read of the text about to be written does.
    std::function<void()> noteReadsBy(std::optional<qint64> reader);

    std::atomic<quint64> m_changeCount{0};
    // The number of the texts written, and of the last one its reader read.
    std::atomic<quint64> m_textsWritten{0};
    const std::shared_ptr<std::atomic<quint64>> m_lastTextRead = std::make_shared<std::atomic<quint64>>(0);
    // Kept by the texts written too: the clipboard may read them after this pasteboard is gone.
    const std::shared_ptr<ClipboardRequests> m_requests;
    bool m_writing = false;
    // Learnt on the main thread, for reading another program's clipboard from any thread.
    const QByteArray m_displayName;
};
