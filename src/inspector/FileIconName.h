#pragma once

#include <QString>

// The symbol the Open File editor shows beside a file: by the extension of the path's last
// component (after its last dot, any case), "doc" for an extension it does not know or none.
QString fileIconName(const QString& path);

// The name a row shows for a path: its last component, also when the path ends in "/".
QString lastPathComponent(const QString& path);
