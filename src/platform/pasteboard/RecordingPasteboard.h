#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QMutex>

// A pasteboard for tests: holds its contents in memory, remembers every text and image written,
// and lets a test write to it as another program would.
class RecordingPasteboard final : public Pasteboard {
public:
    Contents save() override;
    void restore(const Contents& contents) override;
    void setText(const QString& text) override;
    void setImage(const QImage& image) override;
    std::optional<QString> text() override;
    quint64 changeCount() override;
    bool textWasRead() override;

    // Replaces the contents as another program would.
    void writeExternally(const Contents& contents);
    // A text written is read at once, as by an application that pastes it without delay, unless
    // reads are held: then it is read when the test says.
    void holdReads(bool held);
    void readText();
    Contents contents() const;
    QStringList writtenTexts() const;
    QList<QImage> writtenImages() const;

    static Contents textContents(const QString& text);

private:
    mutable QMutex m_mutex;
    Contents m_contents;
    quint64 m_changeCount = 0;
    bool m_readsHeld = false;
    bool m_textRead = true;
    QStringList m_writtenTexts;
    QList<QImage> m_writtenImages;
};
