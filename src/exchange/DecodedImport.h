#pragma once

#include "model/document/PanelDefinition.h"

#include <QList>
#include <QString>

#include <optional>

// What the reading of an import gives the main thread: the panels to add, ids chosen and
// pictures written, or the description of why nothing can be added.
struct DecodedImport {
    // Whether the file held an array of panels or one panel.
    enum class Shape { array, single };

    static DecodedImport failed(QString description)
    {
        DecodedImport failure;
        failure.error = std::move(description);
        return failure;
    }

    Shape shape = Shape::single;
    QList<PanelDefinition> panels;
    std::optional<QString> error;
};
