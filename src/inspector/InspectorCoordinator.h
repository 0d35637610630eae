#pragma once

#include <QObject>
#include <QPointer>

#include "store/PanelsStore.h"

// How inspector controls that act on the whole selection reach the store. It holds the store
// weakly: the inspector may outlive it at shutdown, and then its operations do nothing.
// Main thread only.
class InspectorCoordinator : public QObject {
    Q_OBJECT
public:
    explicit InspectorCoordinator(PanelsStore* store, QObject* parent = nullptr);

    PanelsStore* store() const { return m_store.data(); }

    // Gives every selected button of the working copy the radius, as one undo step, and
    // commits after the usual short delay.
    void setCornerRadius(double radius);

private:
    QPointer<PanelsStore> m_store;
};
