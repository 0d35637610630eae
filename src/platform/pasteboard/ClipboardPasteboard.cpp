/*
 * Reads and writes Qt's clipboard on the main thread and keeps the counters that tell whether it
 * changed and whether its text was read. Writes go through write, which raises the change count
 * once each. setText puts up a PastedText whose callback notes the text's number when its reader
 * fetches it, and textWasRead compares that number with the last text's. servesOnly bypasses Qt
 * and asks the clipboard's owner over a separate X connection, on the calling thread.
 */
#include "platform/pasteboard/ClipboardPasteboard.h"

#include "platform/pasteboard/ClipboardRequests.h"
#include "platform/pasteboard/PastedText.h"
#include "platform/pasteboard/X11ClipboardReader.h"
#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11ProcessClients.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

using namespace std::chrono_literals;

Pasteboard& Pasteboard::system()
{
    static ClipboardPasteboard* pasteboard = new ClipboardPasteboard;
    return *pasteboard;
}

ClipboardPasteboard::ClipboardPasteboard()
    : m_requests(std::make_shared<ClipboardRequests>()), m_displayName(qtDisplayName())
{
    // onMainThread runs work on whichever thread this object belongs to, so it must belong to the
    // main one.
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
    // A blocking call queued to the current thread would deadlock, so there the work runs
    // directly. From elsewhere the caller waits until it is done, which keeps the locals that the
    // work captures by reference alive.
    if (QThread::currentThread() == thread())
        work();
    else
        QMetaObject::invokeMethod(this, work, Qt::BlockingQueuedConnection);
}

void ClipboardPasteboard::write(const std::function<void()>& work)
{
    onMainThread([&] {
        // Makes clipboardChanged ignore the signal the work itself sets off, so one write takes
        // the count from 4 to 5, not to 6.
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
            // A format that yields no data is left out; one with empty but non-null bytes is kept.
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
        // The clipboard takes ownership of the data.
        QGuiApplication::clipboard()->setMimeData(data);
    });
}

void ClipboardPasteboard::setText(const QString& text, std::optional<qint64> reader)
{
    // The text gets its number before it goes up, so textWasRead turns false until a read of this
    // text is noted.
    write([&] { QGuiApplication::clipboard()->setMimeData(new PastedText(text, noteReadsBy(reader))); });
}

std::function<void()> ClipboardPasteboard::noteReadsBy(std::optional<qint64> reader)
{
    // Each callback stores its own text's number: if text 4 is fetched late, when 5 is up and
    // unread, 4 is stored and 5 still counts as unread.
    const quint64 number = ++m_textsWritten;
    if (!reader)
        return [number, lastRead = m_lastTextRead] { *lastRead = number; };
    auto readers = std::make_shared<X11ProcessClients>(qtXcbConnection(), *reader);
    return [number, lastRead = m_lastTextRead, requests = m_requests, readers] {
        // Our own reads, made while no request is being answered, are not noted here, nor are
        // those of other processes' windows.
        const auto requestor = requests->requestorBeingAnswered();
        if (requestor && readers->owns(*requestor))
            *lastRead = number;
    };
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
    // Before the first text both numbers are 0, so the answer is true.
    return m_lastTextRead->load() == m_textsWritten.load();
}

bool ClipboardPasteboard::servesOnly(const QString& text)
{
    // A manager answers at once; an owner that does not answer within a second keeps the clipboard.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    // Both questions share the one deadline instead of getting a second each. A reader that could
    // not connect makes the answer false.
    X11ClipboardReader reader(m_displayName);
    return reader.offersOnlyText(deadline) && reader.utf8Text(deadline) == text.toUtf8();
}
