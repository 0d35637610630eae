#pragma once

#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// How the importer reads a panel file's bytes, apart from what it then does with the panels.
namespace PanelFileDecoder {

// Valid UTF-8 text whose first character after white space and line breaks is "[".
bool beginsWithBracket(const QByteArray& bytes);

// An array of panels in their JSON form, snake-case keys accepted; one element that does
// not read fails the whole array.
std::optional<QList<PanelDefinition>> decodeArray(const QByteArray& bytes);

// One panel in its exact JSON form, else any shape the tolerant reader takes, mapped onto a
// standard panel (the fallback title used when the shape names none).
std::optional<PanelDefinition> decodeSingle(const QByteArray& bytes, const std::optional<QString>& fallbackTitle);

} // namespace PanelFileDecoder
