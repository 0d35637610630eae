#pragma once

#include <QString>

#include <optional>

// The commands a button's output can be instead of text to type: paste the image at a path,
// open a file, open a link.
enum class OutputCommand { image, file, url };

// The argument of `command` when the whole output, trimmed of blanks and line breaks, is that
// command: "{{image:", "{{file:" or "{{url:" in exactly that case, at least one character on
// one line (no line feed, vertical tab, form feed, carriage return, NEL or Unicode line or
// paragraph separator), and "}}". None otherwise.
std::optional<QString> outputCommandArgument(const QString& output, OutputCommand command);
