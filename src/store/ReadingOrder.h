#pragma once

#include "model/document/PanelButton.h"

#include <QList>

// The order a reader scans a panel in: by top edge, and by left edge among buttons whose top
// edges are less than `rowTolerance` apart. Buttons of which neither comes first keep their
// relative order.
namespace ReadingOrder {

bool comesBefore(const PanelButton& a, const PanelButton& b, double rowTolerance);
void sort(QList<PanelButton>& buttons, double rowTolerance);

} // namespace ReadingOrder
