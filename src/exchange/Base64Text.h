#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// Base64 as embedded images are written: the standard alphabet, "=" padding to a multiple of
// four characters, no line breaks or any other character. Qt's decoder is more forgiving
// (it skips what it does not know), so the text is checked here first.
namespace Base64Text {

std::optional<QByteArray> decodeStrict(const QString& text);

// Only characters of the alphabet and "=": text that JSON carries without any escaping.
bool isAlphabetOrPadding(const QString& text);

} // namespace Base64Text
