#pragma once

#include "model/document/JsonResult.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QLatin1StringView>
#include <QList>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <optional>

class OptionalText;

// The layout of JsonWriter's text. It stands outside the class because a nested type with
// member initialisers cannot serve as a default argument inside its own class (clang refuses).
struct JsonWriterStyle {
    // One member or element per line, four spaces per level, a blank after each colon.
    bool indented = false;
    // Every "/" in a string written as "\/", the form of the panels file and the backups.
    bool escapeSlashes = false;
};

// Writes compact JSON text as it goes, members in the order they are written. Qt writes
// JSON only from a QJsonDocument tree, and building that tree for a large panels file costs
// about as much again as writing its text; the document types therefore write themselves
// here, and read through QJsonDocument.
//
// Strings are written as UTF-8 with the escapes JSON needs; a lone surrogate, which has no
// UTF-8 form, is written as its \u escape, as Qt's own writer does, so it reads back the
// same. A byte-order mark that begins a string is escaped too, which Qt's writer does not do:
// readers (Qt's and the program's own) drop it from a string without escapes, but keep every
// character of one with them. A number that is not finite has no JSON form: it stops the
// writing with an error naming its path.
class JsonWriter {
public:
    using Style = JsonWriterStyle;

    JsonWriter() = default;
    explicit JsonWriter(Style style);

    // The text of one document value: anything with write(JsonWriter&). (Two overloads, not a
    // defaulted Style: clang takes no default member initializers of a nested class in a
    // default argument inside the enclosing class.)
    template <typename T>
    static JsonResult<QByteArray> textOf(const T& value)
    {
        return textOf(value, Style());
    }
    template <typename T>
    static JsonResult<QByteArray> textOf(const T& value, Style style)
    {
        JsonWriter writer(style);
        value.write(writer);
        return writer.finish();
    }

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();

    // Names the member whose value comes next. Keys of the document types are plain ASCII.
    void key(QLatin1StringView name);
    // A key taken from the document itself, such as a grade of a finding.
    void key(QStringView name);

    void string(QStringView text);
    void number(double value);
    void integer(qint64 value);
    void boolean(bool value);

    // A member; the optional ones are left out when absent, never written as null.
    void member(QLatin1StringView name, QStringView text);
    void member(QLatin1StringView name, double value);
    void member(QLatin1StringView name, qint64 value);
    void member(QLatin1StringView name, bool value);
    void optionalMember(QLatin1StringView name, const std::optional<QString>& text);
    void optionalMember(QLatin1StringView name, const OptionalText& text);
    void optionalMember(QLatin1StringView name, const std::optional<double>& value);
    void optionalMember(QLatin1StringView name, const std::optional<bool>& value);
    void optionalMember(QLatin1StringView name, const std::optional<QStringList>& texts);

    // A member holding the objects of `values`, in order.
    template <typename T>
    void arrayMember(QLatin1StringView name, const QList<T>& values)
    {
        key(name);
        beginArray();
        for (const T& value : values)
            value.write(*this);
        endArray();
    }

    // The text written, or the first number that was not finite.
    JsonResult<QByteArray> finish();

private:
    struct Level {
        bool isArray = false;
        qsizetype count = 0;
        QAnyStringView key;
    };

    void beginValue();
    // Before a member or an element: the comma after the previous one, and its line.
    void separate(Level& level);
    void newLine(qsizetype depth);
    void open(char bracket, bool isArray);
    void close(char bracket);
    // Room for `count` more bytes, returned as the place to write them.
    char* room(qsizetype count);
    void appendChar(char character);
    void appendLatin1(QLatin1StringView text);
    void appendQuoted(QStringView text);
    JsonError nonFiniteNumberError() const;

    Style m_style;
    QByteArray m_text;
    qsizetype m_used = 0;
    QVarLengthArray<Level, 16> m_levels;
    std::optional<JsonError> m_error;
};
