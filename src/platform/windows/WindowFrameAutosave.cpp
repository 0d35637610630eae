/*
 * Filters the window's events to decide when its geometry is written to the defaults. Each move or
 * resize restarts a half-second single-shot timer, so a drag ends in one save. A hide by the
 * program saves at once.
 */
#include "platform/windows/WindowFrameAutosave.h"

#include "platform/defaults/UserDefaults.h"

#include <QEvent>
#include <QWidget>

WindowFrameAutosave::WindowFrameAutosave(QWidget& window, UserDefaults& defaults, const QString& key)
    : QObject(&window), m_window(window), m_defaults(defaults), m_key(key)
{
    m_pendingSave.setSingleShot(true);
    m_pendingSave.setInterval(500);
    connect(&m_pendingSave, &QTimer::timeout, this, &WindowFrameAutosave::save);
    window.installEventFilter(this);
}

bool WindowFrameAutosave::restore()
{
    return m_window.restoreGeometry(m_defaults.dataValue(m_key));
}

void WindowFrameAutosave::save()
{
    // Saving now makes a pending timed save redundant.
    m_pendingSave.stop();
    m_defaults.set(m_key, m_window.saveGeometry());
}

bool WindowFrameAutosave::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        // Geometry set while the window is hidden, as by restore() before showing, starts no save.
        if (m_window.isVisible())
            m_pendingSave.start();
        break;
    case QEvent::Hide:
        // A hide by the window manager (minimising, another desktop) keeps the last frame.
        if (!event->spontaneous())
            save();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
