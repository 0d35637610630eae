#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

// The pasteboard over Qt's clipboard. The clipboard belongs to the main thread, so calls from
// other threads wait there for their turn. The change counter counts our own writes as they are
// made and another program's writes as the clipboard reports them.
class ClipboardPasteboard final : public QObject, public Pasteboard {
    Q_OBJECT
public:
    ClipboardPasteboard();

    Contents save() override;
    void restore(const Contents& contents) override;
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
    std::optional<QString> text() override;
    quint64 changeCount() override;
    bool textWasRead() override;

private:
    void onMainThread(const std::function<void()>& work);
    void write(const std::function<void()>& work);
    void clipboardChanged();

    std::atomic<quint64> m_changeCount{0};
    // The number of the texts written, and of the last one read, which the clipboard may read
    // after this pasteboard is gone.
    std::atomic<quint64> m_textsWritten{0};
    const std::shared_ptr<std::atomic<quint64>> m_lastTextRead = std::make_shared<std::atomic<quint64>>(0);
    bool m_writing = false;
};
