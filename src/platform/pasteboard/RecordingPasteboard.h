#pragma once

#include "platform/pasteboard/Pasteboard.h"

#include <QMutex>

// A pasteboard for tests: holds its contents in memory, remembers every text and image written,
// and lets a test write to it and read it as other programs would.
class RecordingPasteboard final : public Pasteboard {
public:
    Contents save() override;
    void restore(const Contents& contents) override;
    void setText(const QString& text, std::optional<qint64> reader) override;
    void setImage(const QImage& image) override;
    std::optional<QString> text() override;
    quint64 changeCount() override;
    bool textWasRead() override;
    // Whether every format is plain text holding exactly the text.
    bool servesOnly(const QString& text) override;

    // Replaces the contents as another program would.
    void writeExternally(const Contents& contents);
    // A text written is read at once by its reader, as by an application that pastes it without
    // delay, unless reads are held: then the test plays each read.
    void holdReads(bool held);
    // A read by the application of process `pid`: the plain text it gets. It is the read of the
    // text written last when that text is still here and was written for that application.
    std::optional<QString> readAs(qint64 pid);
    Contents contents() const;
    QStringList writtenTexts() const;
    QList<QImage> writtenImages() const;

    static Contents textContents(const QString& text);

private:
    std::optional<QString> plainText() const;

    mutable QMutex m_mutex;
    Contents m_contents;
    quint64 m_changeCount = 0;
    bool m_readsHeld = false;
    bool m_textRead = true;
    // Whether the text written last is still here, and the application it was written for.
    bool m_textHere = false;
    std::optional<qint64> m_textReader;
    QStringList m_writtenTexts;
    QList<QImage> m_writtenImages;
};
