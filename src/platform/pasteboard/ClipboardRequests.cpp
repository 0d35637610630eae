#include "platform/pasteboard/ClipboardRequests.h"

#include "platform/x11/QtXcbConnection.h"
#include "platform/x11/X11Properties.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

ClipboardRequests::ClipboardRequests()
{
    xcb_connection_t* connection = qtXcbConnection();
    if (!connection)
        return;
    m_clipboard = X11Properties(connection).atom("CLIPBOARD");
    QCoreApplication::instance()->installNativeEventFilter(this);
}

bool ClipboardRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    // Qt handles the events one after the other: by the next one the request has been answered.
    m_requestor.reset();
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_SELECTION_REQUEST)
        return false;
    const auto* request = reinterpret_cast<const xcb_selection_request_event_t*>(event);
    if (request->selection != m_clipboard)
        return false;
    m_requestor = request->requestor;
    // After the last event Qt takes from the server in one go no next one comes; the queued work
    // that runs then reads our data as ours.
    QMetaObject::invokeMethod(this, [this] { m_requestor.reset(); }, Qt::QueuedConnection);
    return false;
}
