#pragma once

#include "model/document/PanelDefinition.h"

#include <QList>
#include <QString>

#include <optional>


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
// The compact form of the file: no indentation, every "/" escaped. None when a value has
// no JSON form; `error` then says which, as "panels[3].buttons[0].x: not a finite number".
std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error = nullptr);

} // namespace PanelsFile
