#pragma once

#include "model/document/QuestionnaireItem.h"

#include <QString>

#include <optional>

// The working copy that the questionnaire item form edits. The bounds are kept as typed and
// the fail answer as chosen whatever the answer type shows, so switching the type and back
// loses nothing; only what the saved type uses is saved.
struct QuestionnaireItemForm {
    QString text;
    bool isCritical = false;
    QuestionnaireAnswerType answerType = QuestionnaireAnswerType::yesNo;
    bool failingAnswer = true;
    QString flagAtOrAbove;
    QString flagAtOrBelow;
    // The bounds the item had, which a bound's text that is no number leaves in place.
    std::optional<double> storedAtOrAbove;
    std::optional<double> storedAtOrBelow;

    // A new item (none) asks a yes/no question that fails on yes; an item without a fail
    // answer also opens on yes. Bounds are written with a fraction part ("5.0").
    static QuestionnaireItemForm seeded(const std::optional<QuestionnaireItem>& item);

    // A question that is not blank (spaces and tabs; a line break counts as text).
    bool canSave() const;
    // The item under `id`: the question trimmed of spaces and tabs, the fail answer for a
    // yes/no question, for a numeric one the bounds: none for an empty text, the number a text
    // reads as, and the item's stored bound for a text that is no number.
    QuestionnaireItem built(const QString& id) const;
    // Whether a bound's text is saved as it reads: empty (no bound) or a number.
    static bool boundIsUsed(const QString& bound);
};
