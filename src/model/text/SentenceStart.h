#pragma once

#include <QString>

// A reason given in the middle of a sentence ("The file could not be read: it is a folder") as
// the start of its own sentence ("Reason: It is a folder"): the first character capitalised.
QString asSentenceStart(const QString& text);
