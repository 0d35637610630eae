#pragma once

#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Encodes the panels file in its compact form (no indentation, every "/" escaped). Every save
// writes the whole list, but an edit changes one panel, so the text of each panel is kept from
// the last encoding and reused while the panel is unchanged.
class PanelsFileEncoder {
public:
    // None when a value has no JSON form; `error` then names it, as "panels[3].buttons[0].x: …".
    std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error = nullptr);

private:
    struct Entry {
        PanelDefinition panel;
        QByteArray json;
    };

    QHash<QString, Entry> m_previous;
};
