#pragma once

#include "model/document/QuestionnaireItem.h"

#include <QString>

#include <optional>

// What the questionnaire item form is open for: an item to edit, or none for a new one.
struct QuestionnaireItemEditTarget {
    std::optional<QuestionnaireItem> existing;

    // The item's id, or "__new__".
    QString identity() const { return existing ? existing->id : QStringLiteral("__new__"); }
};
