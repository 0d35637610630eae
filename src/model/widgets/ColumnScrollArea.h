#pragma once

#include <QScrollArea>

// A frameless scroll area for a column: the content is as wide as the area and scrolls up and
// down only, with the scroll bar shown while there is more to see.
QScrollArea* columnScrollArea(QWidget* content);
