/*
 * Both functions ask the running QGuiApplication for its native X11 interface; without an
 * application or that interface they give null or an empty name.
 */
#include "platform/x11/QtXcbConnection.h"

#include <QGuiApplication>

#include <X11/Xlib.h>

xcb_connection_t* qtXcbConnection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

QByteArray qtDisplayName()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->display() ? QByteArray(DisplayString(x11->display())) : QByteArray();
}
