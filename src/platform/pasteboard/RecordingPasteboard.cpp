/*
 * Keeps a clipboard in memory behind one mutex. setText, setImage and writeExternally each replace
 * the contents and raise the change count by one, but only setText starts a new read to wait for.
 * Whether that text counts as read depends on holdReads when it is written and on readAs
 * afterwards.
 */
#include "platform/pasteboard/RecordingPasteboard.h"

#include <QBuffer>

#include <algorithm>

Pasteboard::Contents RecordingPasteboard::save()
{
    QMutexLocker lock(&m_mutex);
    return m_contents;
}

void RecordingPasteboard::restore(const Contents& contents)
{
    // Takes no lock here: writeExternally locks the mutex, which is not recursive. A restored text
    // is not listed among the written ones.
    writeExternally(contents);
}

void RecordingPasteboard::setText(const QString& text, std::optional<qint64> reader)
{
    QMutexLocker lock(&m_mutex);
    m_contents = textContents(text);
    m_writtenTexts << text;
    ++m_changeCount;
    m_textRead = !m_readsHeld;
    m_textHere = true;
    m_textReader = reader;
}

void RecordingPasteboard::setImage(const QImage& image)
{
    QMutexLocker lock(&m_mutex);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_contents = Contents{{{QStringLiteral("image/png"), png}}};
    m_writtenImages << image;
    ++m_changeCount;
    // m_textRead keeps its value, so a text replaced before its reader came stays unread.
    m_textHere = false;
}

std::optional<QString> RecordingPasteboard::text()
{
    QMutexLocker lock(&m_mutex);
    return plainText();
}

std::optional<QString> RecordingPasteboard::plainText() const
{
    // Needs the mutex held by the caller. The name must match exactly: "text/plain;charset=utf-8"
    // alone gives no text.
    for (const auto& [format, bytes] : m_contents.formats) {
        if (format == QLatin1String("text/plain"))
            return QString::fromUtf8(bytes);
    }
    return std::nullopt;
}

quint64 RecordingPasteboard::changeCount()
{
    QMutexLocker lock(&m_mutex);
    return m_changeCount;
}

bool RecordingPasteboard::textWasRead()
{
    QMutexLocker lock(&m_mutex);
    return m_textRead;
}

bool RecordingPasteboard::servesOnly(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    // Emptiness is ruled out first because all_of is true for an empty list.
    return !m_contents.formats.isEmpty()
           && std::all_of(m_contents.formats.begin(), m_contents.formats.end(), [&](const auto& format) {
                  return format.first.startsWith(QLatin1String("text/plain")) && format.second == text.toUtf8();
              });
}

void RecordingPasteboard::holdReads(bool held)
{
    QMutexLocker lock(&m_mutex);
    // Counts from the next setText on; a text already written keeps its state.
    m_readsHeld = held;
}

std::optional<QString> RecordingPasteboard::readAs(qint64 pid)
{
    QMutexLocker lock(&m_mutex);
    // For a text written for process 42, readAs(7) still returns the text but leaves it unread;
    // without a reader, any pid marks it read.
    if (m_textHere && (!m_textReader || *m_textReader == pid))
        m_textRead = true;
    return plainText();
}

void RecordingPasteboard::writeExternally(const Contents& contents)
{
    QMutexLocker lock(&m_mutex);
    m_contents = contents;
    ++m_changeCount;
    m_textHere = false;
}

Pasteboard::Contents RecordingPasteboard::contents() const
{
    QMutexLocker lock(&m_mutex);
    return m_contents;
}

QStringList RecordingPasteboard::writtenTexts() const
{
    QMutexLocker lock(&m_mutex);
    return m_writtenTexts;
}

QList<QImage> RecordingPasteboard::writtenImages() const
{
    QMutexLocker lock(&m_mutex);
    return m_writtenImages;
}

Pasteboard::Contents RecordingPasteboard::textContents(const QString& text)
{
    return Contents{{{QStringLiteral("text/plain"), text.toUtf8()}}};
}
