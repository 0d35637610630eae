/*
 * Holds the selector order, captions and symbol names of the output kinds. A new kind needs an
 * entry in all three functions; the switches have no default case, so a compiler can warn about
 * one left out.
 */
#include "canvas/SimpleOutputType.h"

namespace SimpleOutputTypes {

const QList<SimpleOutputType>& all()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<SimpleOutputType> types{SimpleOutputType::text, SimpleOutputType::image, SimpleOutputType::file,
                                               SimpleOutputType::link};
    return types;
}

QString label(SimpleOutputType type)
{
    switch (type) {
    case SimpleOutputType::text:
        return QStringLiteral("Text");
    case SimpleOutputType::image:
        return QStringLiteral("Image");
    case SimpleOutputType::file:
        return QStringLiteral("File");
    case SimpleOutputType::link:
        return QStringLiteral("Link");
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer.
    return {};
}

QString symbolName(SimpleOutputType type)
{
    switch (type) {
    case SimpleOutputType::text:
        return QStringLiteral("text.cursor");
    case SimpleOutputType::image:
        return QStringLiteral("photo");
    case SimpleOutputType::file:
        return QStringLiteral("doc");
    case SimpleOutputType::link:
        return QStringLiteral("globe");
    }
    return {};
}

} // namespace SimpleOutputTypes
