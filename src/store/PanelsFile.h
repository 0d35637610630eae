#pragma once

#include "model/document/PanelDefinition.h"

#include <QList>
#include <QString>


// The one file that holds every panel: where it lives, how it is read and how it is written.
namespace PanelsFile {

// What a read of the file found.
struct ReadResult {
    enum class Kind { noFile, failure, panels };
    Kind kind = Kind::noFile;
    QList<PanelDefinition> panels;
    // Why the read failed: names the file's error or the failing key, never document text.
    QString error;
};

// "panels.json" in the Vantrel folder; the folder is made when missing.
QString location();
// Safe to run off the main thread: touches nothing but the file.
ReadResult read(const QString& path);

} // namespace PanelsFile
