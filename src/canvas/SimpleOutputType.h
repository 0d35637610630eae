#pragma once

#include <QList>
#include <QString>

// What a click on a button does, as the button editor offers it: type a text, paste an image,
// open a file or open a link. In the order of the editor's selector.
enum class SimpleOutputType { text, image, file, link };

namespace SimpleOutputTypes {

const QList<SimpleOutputType>& all();
QString label(SimpleOutputType type);
// The symbol image shown in the selector.
QString symbolName(SimpleOutputType type);

} // namespace SimpleOutputTypes
