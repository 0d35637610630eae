#pragma once

#include <QString>

// A tooltip's text as the reader sees it: read as markup where Qt reads it so.
QString shownToolTip(const QString& toolTip);
