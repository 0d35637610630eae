#include "platform/pasteboard/RecordingPasteboard.h"

#include <QBuffer>

Pasteboard::Contents RecordingPasteboard::save()
{
    QMutexLocker lock(&m_mutex);
    return m_contents;
}

void RecordingPasteboard::restore(const Contents& contents)
{
    QMutexLocker lock(&m_mutex);
    m_contents = contents;
    ++m_changeCount;
}

void RecordingPasteboard::setText(const QString& text)
{
    QMutexLocker lock(&m_mutex);
    m_contents = textContents(text);
    m_writtenTexts << text;
    ++m_changeCount;
    m_textRead = !m_readsHeld;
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
}

std::optional<QString> RecordingPasteboard::text()
{
    QMutexLocker lock(&m_mutex);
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

void RecordingPasteboard::holdReads(bool held)
{
    QMutexLocker lock(&m_mutex);
    m_readsHeld = held;
}

void RecordingPasteboard::readText()
{
    QMutexLocker lock(&m_mutex);
    m_textRead = true;
}

void RecordingPasteboard::writeExternally(const Contents& contents)
{
    QMutexLocker lock(&m_mutex);
    m_contents = contents;
    ++m_changeCount;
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
