#pragma once

#include "model/document/PanelItem.h"

#include <QList>
#include <QString>

#include <optional>

// The changes the findings list makes to the rows of an interactive panel.
namespace ItemListEdits {

// The id of a new row: a fresh UUID as the documents write it.
QString newItemID();

// Moves the first row with `draggedID` to the place of the first row with `targetID`, both
// places taken before the move: dragged down it lands just after the target, dragged up just
// before it. Refused (false, nothing moved) without a dragged id, onto itself, or when either
// id is not there.
bool moveItem(QList<PanelItem>& items, const std::optional<QString>& draggedID, const QString& targetID);

// Puts `replacement` in the place of the first row with `id`; false when no row has it.
bool replaceItem(QList<PanelItem>& items, const QString& id, const PanelItem& replacement);

} // namespace ItemListEdits
