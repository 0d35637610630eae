#pragma once

#include <QByteArrayView>
#include <QList>

#include <optional>

// Where the elements of a JSON array text begin and end, found without parsing them, so that
// each can be parsed on its own. Strings, escapes and nesting are followed, so brackets inside
// strings or nested values do not end an element; whether an element is valid JSON is left to
// the parser. The scan accepts only the plain shape "[ value, value, ... ]" with JSON
// whitespace around the values and nothing after the closing bracket; it stops at the first
// byte that does not fit that shape.
struct JsonArrayElements {
    struct Range {
        qsizetype begin = 0;
        qsizetype end = 0;
        // Nested deeper than the parser's own limit leaves room for, counted from the element.
        bool deep = false;
    };

    // The complete elements before `stop`, in order.
    QList<Range> elements;
    // The offset where the text stopped fitting the shape; none when it is one whole array.
    std::optional<qsizetype> stop;

    static JsonArrayElements scan(QByteArrayView text);
};
