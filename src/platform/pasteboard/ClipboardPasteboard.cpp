#include "platform/pasteboard/ClipboardPasteboard.h"

#include "platform/pasteboard/PastedText.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

Pasteboard& Pasteboard::system()
{
    static ClipboardPasteboard* pasteboard = new ClipboardPasteboard;
    return *pasteboard;
}

ClipboardPasteboard::ClipboardPasteboard()
{
    moveToThread(QCoreApplication::instance()->thread());
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &ClipboardPasteboard::clipboardChanged);
}

void ClipboardPasteboard::clipboardChanged()
{
    // Our own writes were counted when made; what the clipboard reports while we own it is their echo.
    if (!m_writing && !QGuiApplication::clipboard()->ownsClipboard())
        ++m_changeCount;
}

void ClipboardPasteboard::onMainThread(const std::function<void()>& work)
{
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

void ClipboardPasteboard::write(const std::function<void()>& work)
{
    onMainThread([&] {
        m_writing = true;
        work();
        m_writing = false;
        ++m_changeCount;
    });
}

Pasteboard::Contents ClipboardPasteboard::save()
{
    Contents contents;
    onMainThread([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (!data)
            return;
        for (const QString& format : data->formats()) {
            const QByteArray bytes = data->data(format);
            if (!bytes.isNull())
                contents.formats.append({format, bytes});
        }
    });
    return contents;
}

void ClipboardPasteboard::restore(const Contents& contents)
{
    write([&] {
        if (contents.formats.isEmpty()) {
            QGuiApplication::clipboard()->clear();
            return;
        }
        auto* data = new QMimeData;
        for (const auto& [format, bytes] : contents.formats)
            data->setData(format, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

void ClipboardPasteboard::setText(const QString& text)
{
    write([&] {
        QGuiApplication::clipboard()->setMimeData(new PastedText(text, ++m_textsWritten, m_lastTextRead));
    });
}

void ClipboardPasteboard::setImage(const QImage& image)
{
    write([&] {
        auto* data = new QMimeData;
        data->setImageData(image);
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

std::optional<QString> ClipboardPasteboard::text()
{
    std::optional<QString> text;
    onMainThread([&] {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        if (data && data->hasText())
            text = data->text();
    });
    return text;
}

quint64 ClipboardPasteboard::changeCount()
{
    return m_changeCount.load();
}

bool ClipboardPasteboard::textWasRead()
{
    return m_lastTextRead->load() == m_textsWritten.load();
}
