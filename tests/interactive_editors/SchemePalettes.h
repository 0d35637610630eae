#pragma once

#include <QList>
#include <QPalette>
#include <QString>

// The application's own palette as "light" and a dark one derived from it, for rendering the
// forms in both schemes.
QList<std::pair<QString, QPalette>> schemePalettes();
