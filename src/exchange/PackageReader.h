#pragma once

#include "exchange/DecodedImport.h"

#include <QString>

class ImportedPanelIDs;

// The part of a package's import that works on files, run away from the main thread: the
// package's "manifest.json" and "panel.json" read and checked, its pictures copied into the
// picture folder of the panel's new id, which is made for it, and the panel pointed at the
// copies with fresh ids for it and its buttons. It touches no store.
namespace PackageReader {

// One panel, or why the package cannot be imported; an error about one file of the package
// names it.
DecodedImport read(const QString& path, ImportedPanelIDs& ids);

} // namespace PackageReader
