#pragma once

#include "exchange/DecodedImport.h"

#include <QByteArray>
#include <QString>

#include <optional>

class ImportedPanelIDs;

// The part of an import that works on files, run away from the main thread: reading the file,
// decoding its panels, choosing the ids they will have and writing their embedded pictures into
// their picture folders. It touches no store; the main thread adds what it gives.
namespace ImportReader {

// A chosen file: an array of panels when its text begins with "[", else one panel, read
// exactly or by the tolerant reader. The file's ids are kept, made unique.
DecodedImport readChosenFile(const QString& path, ImportedPanelIDs& ids);
// An array of panels with snake-case keys accepted; all or nothing.
DecodedImport readArray(const QByteArray& bytes, ImportedPanelIDs& ids);
// A dropped file: an array of at least one panel, else one panel, in their exact JSON form;
// every panel and button gets a fresh id.
DecodedImport readDroppedFile(const QString& path, ImportedPanelIDs& ids);

} // namespace ImportReader
