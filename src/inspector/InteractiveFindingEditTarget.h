#pragma once

#include "model/document/InteractiveFinding.h"

#include <QString>

#include <optional>

// What the finding form is open for: a finding to edit, or none for a new one.
struct InteractiveFindingEditTarget {
    std::optional<InteractiveFinding> existing;

    // The finding's id, or "__new__".
    QString identity() const { return existing ? existing->id : QStringLiteral("__new__"); }
};
