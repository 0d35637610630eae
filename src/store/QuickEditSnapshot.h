#pragma once

#include "model/document/PanelButton.h"

#include <QList>
#include <QString>

// One undo step of an edit made outside edit mode: a panel's buttons before the change.
struct QuickEditSnapshot {
    QString panelID;
    QList<PanelButton> buttons;
};
