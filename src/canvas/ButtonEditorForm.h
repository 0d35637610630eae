#pragma once

#include "canvas/SimpleOutputType.h"

#include <QString>

#include <optional>

struct PanelButton;

// The values the button editor edits, apart from its widgets: the label and, side by side,
// what each kind of output holds, so switching kinds back and forth loses nothing until Save.
// Made from a button's output, and turned back into the output the button stores.
struct ButtonEditorForm {
    struct Result {
        QString label;
        QString output;
        std::optional<QString> imagePath;

        friend bool operator==(const Result&, const Result&) = default;
    };

    QString label;
    SimpleOutputType outputType = SimpleOutputType::text;
    QString text;
    QString imagePath;
    QString filePath;
    QString link;

    // Reads the button's output: a whole-text image, file or link command (the output trimmed
    // of blanks and line breaks, on one line) opens as that kind with its argument; anything
    // else opens as text, untrimmed.
    static ButtonEditorForm fromButton(const PanelButton& button);
    // The argument of a whole-text "{{image:…}}" command in `output`, when it is one.
    static std::optional<QString> imageCommandPath(const std::optional<QString>& output);

    // A label that is not blank, and for the image, file and link kinds something chosen.
    bool canSave() const;
    // The label, the output to store and the image path to hand over for `button`, the button
    // the form was made from.
    Result result(const PanelButton& button) const;
    // The link as stored: a link without a scheme is taken as a web address.
    QString linkTarget() const;
};
