#include "inspector/LoadedButtonCommit.h"

#include <QEvent>
#include <QWidget>

LoadedButtonCommit::LoadedButtonCommit(QWidget* field, Write write)
    : QObject(field), m_write(std::move(write))
{
    field->installEventFilter(this);
}

void LoadedButtonCommit::load(const std::optional<QUuid>& buttonID)
{
    if (m_focused)
        commit();
    m_buttonID = buttonID;
}

void LoadedButtonCommit::commit()
{
    if (m_buttonID)
        m_write(*m_buttonID);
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
