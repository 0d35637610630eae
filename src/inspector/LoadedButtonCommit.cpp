#include "inspector/LoadedButtonCommit.h"

#include "store/PendingEdits.h"

#include <QEvent>
#include <QWidget>

LoadedButtonCommit::LoadedButtonCommit(QWidget* field, PendingEdits& pending, Write write)
    : QObject(field), m_field(field), m_pending(pending), m_write(std::move(write))
{
    field->installEventFilter(this);
}

LoadedButtonCommit::~LoadedButtonCommit()
{
    m_pending.release(this);
}

void LoadedButtonCommit::load(const std::optional<QUuid>& buttonID)
{
    if (m_focused)
        commit();
    m_buttonID = buttonID;
}

void LoadedButtonCommit::commit()
{
    m_pending.release(this);
    if (m_buttonID)
        m_write(*m_buttonID);
}

void LoadedButtonCommit::edited()
{
    m_pending.hold(this, m_field, [this] { commit(); });
}

bool LoadedButtonCommit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        m_focused = true;
    } else if (event->type() == QEvent::FocusOut && m_focused) {
        m_focused = false;
        commit();
    }
    return QObject::eventFilter(watched, event);
}
