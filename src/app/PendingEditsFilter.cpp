#include "app/PendingEditsFilter.h"

#include "store/PanelsStore.h"

#include <QCoreApplication>
#include <QEvent>

PendingEditsFilter::PendingEditsFilter(PanelsStore& store, QObject* parent) : QObject(parent), m_store(&store)
{
    QCoreApplication::instance()->installEventFilter(this);
}

PendingEditsFilter::~PendingEditsFilter()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PendingEditsFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!m_store || m_store->pendingEdits().isEmpty() || !startsCommand(watched, *event))
        return false;
    QPointer<QObject> receiver(watched);
    m_store->commitPendingEdits();
    // A receiver that the written text took away has nothing left to act on.
    return receiver.isNull();
}

bool PendingEditsFilter::startsCommand(const QObject* watched, const QEvent& event) const
{
    switch (event.type()) {
    case QEvent::Shortcut:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Drop:
        // Each comes to the window first, which hands it on to its widget: only the widget tells
        // whether it is part of the typing.
        return watched->isWidgetType() && !m_store->pendingEdits().concerns(watched);
    default:
        return false;
    }
}
