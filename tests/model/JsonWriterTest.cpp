/*
 * Checks the bytes a JsonWriter builds from a run of begin, end, key and value calls closed by
 * finish(). Texts and most doubles are judged by reading the bytes back with QJsonDocument, so
 * their exact spelling stays free. Integers, member order and layout are compared byte for byte,
 * because reading back would hide a difference in them. finish() hands over either the bytes or an
 * error, so a value JSON cannot express shows up there and not at the call that wrote it.
 */
#include "model/document/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// The surrounding array makes a complete document of whatever the callback writes. The callback
// must end each object or array it begins, and value() is taken unchecked, so this serves only
// input that finishes without an error.
QByteArray writtenArray(const std::function<void(JsonWriter&)>& writeElements)
{
    JsonWriter writer;
    writer.beginArray();
    writeElements(writer);
    writer.endArray();
    return writer.finish().value();
}

// As a value and as a key. A byte-order mark that begins a string is dropped by readers (Qt's
// and the program's own) where the string is written without escapes.
TEST(JsonWriterTest, EveryTextReadsBackUnchanged)
{
    const QString texts[] = {
        QString(),
        QStringLiteral("plain / text with \"quotes\" and \\ backslash"),
        QString::fromUtf16(u"\u0000\u0001\b\f\n\r\t\u001F\u007F"),
        QString::fromUtf16(u"é ≠ 漢字 \u2028\u2029 \uFEFF"),
        // (QString::fromUtf16 would take a mark that begins its text for the byte order.)
        QString(QChar(0xFEFF)),
        QStringView(u"\uFEFF\uFEFFtwo marks").toString(),
        QString::fromUtf16(u"emoji 😀 and 👩‍⚕️"),
        QString::fromUtf16(u"lone \xD800 high, lone \xDC00 low, reversed \xDC00\xD800, at the end \xD83D"),
    };
    for (const QString& text : texts) {
        // For the text a this gives ["a",{"a":1}]: element 0 tests it as a value, element 1 as a
        // key.
        const QByteArray json = writtenArray([&](JsonWriter& writer) {
            writer.string(text);
            writer.beginObject();
            writer.key(QStringView(text));
            writer.integer(1);
            writer.endObject();
        });
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << json.toStdString();
        EXPECT_EQ(document.array().at(0).toString(), text) << json.toStdString();
        EXPECT_EQ(document.array().at(1).toObject().keys(), QStringList{text}) << json.toStdString();
    }
}

TEST(JsonWriterTest, NumbersReadBackAsTheSameDouble)
{
    // 5e-324 is the smallest positive double, and max() would overflow to infinity if its digits
    // were rounded up. 9007199254740993 is 2^53 + 1, which no double holds: the literal itself
    // becomes 9007199254740992, and that is what must come back.
    const double numbers[] = {0.1, -2.5, 1e21, 1e-7, 5e-324, std::numeric_limits<double>::max(), 123456789.125,
                              9007199254740993.0, -1e300};
    for (const double number : numbers) {
        const QByteArray json = writtenArray([&](JsonWriter& writer) { writer.number(number); });
        EXPECT_EQ(QJsonDocument::fromJson(json).array().at(0).toDouble(), number) << json.toStdString();
    }
    // Compared as bytes, since -0.0 == 0.0 and a comparison of doubles would not notice the sign.
    EXPECT_EQ(writtenArray([](JsonWriter& writer) { writer.number(-0.0); }), QByteArray("[0]"));
    // Both limits lie far beyond 2^53, so a detour through double would show: the largest would
    // end in 808 instead of 807.
    EXPECT_EQ(writtenArray([](JsonWriter& writer) {
                  writer.integer(std::numeric_limits<qint64>::min());
                  writer.integer(std::numeric_limits<qint64>::max());
                  writer.boolean(false);
              }),
              QByteArray("[-9223372036854775808,9223372036854775807,false]"));
}

TEST(JsonWriterTest, MembersKeepTheirWrittenOrderAndAbsentOnesAreLeftOut)
{
    JsonWriter writer;
    writer.beginObject();
    writer.member(QLatin1StringView("z"), true);
    // An absent member leaves no key, no null and no second comma behind.
    writer.optionalMember(QLatin1StringView("absent"), std::optional<QString>());
    writer.optionalMember(QLatin1StringView("list"), std::optional<QStringList>(QStringList{QStringLiteral("a")}));
    writer.key(QStringView(u"grade \"1\""));
    writer.beginObject();
    writer.endObject();
    writer.endObject();
    // The bytes are compared because QJsonObject sorts its keys, which would hide that z was
    // written first.
    EXPECT_EQ(writer.finish().value(), QByteArray(R"({"z":true,"list":["a"],"grade \"1\"":{}})"));
}

TEST(JsonWriterTest, ANonFiniteNumberNamesItsPlace)
{
    JsonWriter writer;
    writer.beginArray();
    writer.beginObject();
    writer.member(QLatin1StringView("ok"), 1.0);
    writer.key(QLatin1StringView("list"));
    writer.beginArray();
    writer.number(2);
    // This is element 1 of the list, after the 2, inside element 0 of the outer array; hence the
    // path [0].list[1].
    writer.number(-std::numeric_limits<double>::infinity());
    // A second bad value must not replace the first: the error still names index 1, not 2. The
    // calls that follow stay allowed after a failure.
    writer.number(std::nan(""));
    writer.endArray();
    writer.endObject();
    writer.endArray();
    const JsonResult<QByteArray> text = writer.finish();
    ASSERT_FALSE(text.ok());
    EXPECT_EQ(text.error().description(), QStringLiteral("[0].list[1]: not a finite number"));
}

} // namespace

namespace {

TEST(JsonWriterTest, TheIndentedStyleWithEscapedSlashesLaysOutEveryMemberOnItsLine)
{
    JsonWriter::Style style;
    style.indented = true;
    style.escapeSlashes = true;
    JsonWriter writer(style);
    writer.beginObject();
    writer.member(QLatin1StringView("path"), QStringView(u"/home/a/b.png"));
    writer.key(QLatin1StringView("empty"));
    // An array without elements stays on one line as [], even in the indented style.
    writer.beginArray();
    writer.endArray();
    writer.key(QLatin1StringView("list"));
    writer.beginArray();
    writer.integer(1);
    writer.beginObject();
    writer.member(QLatin1StringView("on"), true);
    writer.endObject();
    writer.endArray();
    writer.endObject();
    const QByteArray text = writer.finish().value();
    EXPECT_EQ(text, "{\n"
                    "    \"path\": \"\\/home\\/a\\/b.png\",\n"
                    "    \"empty\": [],\n"
                    "    \"list\": [\n"
                    "        1,\n"
                    "        {\n"
                    "            \"on\": true\n"
                    "        }\n"
                    "    ]\n"
                    "}");
    // The escape \/ stands for a plain slash in JSON, so the path reads back without backslashes.
    EXPECT_EQ(QJsonDocument::fromJson(text).object().value("path").toString(), "/home/a/b.png");
}

} // namespace
