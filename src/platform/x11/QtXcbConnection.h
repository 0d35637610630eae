#pragma once

#include <QByteArray>

struct xcb_connection_t;

// Qt's own connection to the X server, or null when Qt does not run on X11.
xcb_connection_t* qtXcbConnection();
// The name of the display Qt is connected to, for connections of our own; empty when Qt does not
// run on X11.
QByteArray qtDisplayName();
