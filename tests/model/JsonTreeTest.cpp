/*
 * Compares the project's own fast JSON reading with Qt's parser on the same bytes. The tree may
 * decline a text, which then goes to Qt, but it must never read one differently. Each row of the
 * table states whether the tree is expected to take the text, so both a wrong answer and an
 * unexpected change in what it accepts are noticed. The table covers strings, encodings, numbers,
 * nesting, repeated keys and broken syntax.
 */
#include "JsonReadings.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// One object text, and whether the tree reads it itself rather than leaving it to Qt's parser.
struct Case {
    const char* name;
    QByteArray text;
    bool readByTree;
};

// The test framework finds this function by its argument type and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const Case& test, std::ostream* out)
{
    *out << test.name;
}

// The depth includes the outer object: nested(400) is one object around 399 arrays. The depth must
// be at least 1.
QByteArray nested(int depth)
{
    return "{\"a\":" + QByteArray("[").repeated(depth - 1) + QByteArray("]").repeated(depth - 1) + "}";
}

// The keys repeat after 40 members, so with a count of 100 the key k0 appears with 0, 40 and 80.
// This tests repeated keys in an object too large for a handful of members to be typical.
QByteArray manyMembers(int count)
{
    QByteArray text = "{";
    for (int index = 0; index < count; ++index)
        text += "\"k" + QByteArray::number(index % 40) + "\":" + QByteArray::number(index) + ",";
    // The loop leaves a comma behind each member, so this last part is needed to make the text
    // valid. It also repeats a non-ASCII key with another key in between.
    text += "\"\xC3\xA9\":1,\"e\":2,\"\xC3\xA9\":3}";
    return text;
}

// False does not mean invalid: a key with an escape, whitespace around the document or 600 levels
// are proper JSON that the tree leaves to Qt. 9007199254740993 is 2^53 + 1, which a double cannot
// hold, so whole numbers must not pass through one. Some literals are split, as in "\xBF" "a",
// because a hex escape would otherwise swallow the next hex digit. The row with control characters
// is joined from pieces because a literal passed without a length ends at its zero byte.
const Case cases[] = {
    {"plain", R"({"a":"x","b":1,"c":true,"d":false,"e":null,"f":[],"g":{}})", true},
    {"escapes", R"({"a":"\"\\\/\b\f\n\r\t"})", true},
    {"unicode escapes", R"({"a":"\u00e9\u00E9\u4e2d\u0000"})", true},
    {"surrogate pair", R"({"a":"\ud83d\ude00"})", true},
    {"lone high surrogate", R"({"a":"\ud800x"})", true},
    {"lone low surrogate", R"({"a":"\udc00"})", true},
    {"reversed surrogates", R"({"a":"\ude00\ud83d"})", true},
    {"short unicode escape", R"({"a":"\u12"})", false},
    {"unicode escape not hex", R"({"a":"\u12g4"})", false},
    {"unknown escape", R"({"a":"\q\ "})", true},
    {"escaped Latin-1 byte", "{\"a\":\"\\\xE9\"}", true},
    {"escaped lead byte", "{\"a\":\"\\\xC3\xA9\"}", false},
    {"backslash at the end", "{\"a\":\"\\", false},
    {"UTF-8", "{\"a\":\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"}", true},
    {"UTF-8 after an escape", "{\"a\":\"\\n\xC3\xA9\\t\xF0\x9F\x98\x80\"}", true},
    {"lone continuation byte", "{\"a\":\"\x80\"}", false},
    {"overlong form", "{\"a\":\"\xC0\xAF\"}", false},
    {"encoded surrogate", "{\"a\":\"\xED\xA0\x80\"}", false},
    {"cut sequence", "{\"a\":\"\xE4\xB8\"}", false},
    {"beyond U+10FFFF", "{\"a\":\"\xF4\x90\x80\x80\"}", false},
    {"byte FF", "{\"a\":\"\xFF\"}", false},
    {"invalid UTF-8 after an escape", "{\"a\":\"\\n\x80\"}", false},
    {"cut sequence before an escape", "{\"a\":\"\xE4\xB8\\n\"}", false},
    {"byte-order mark opening a text", "{\"a\":\"\xEF\xBB\xBFx\"}", true},
    {"byte-order mark inside a text", "{\"a\":\"x\xEF\xBB\xBF\"}", true},
    {"byte-order mark after an escape", "{\"a\":\"\\n\xEF\xBB\xBFx\"}", true},
    {"byte-order mark opening an escaped text", "{\"a\":\"\xEF\xBB\xBF\\n\"}", true},
    {"byte-order mark before the document", "\xEF\xBB\xBF{\"a\":1}", false},
    {"byte-order mark opening a key", "{\"\xEF\xBB\xBF" "a\":1,\"a\":2}", false},
    {"control characters in a text", QByteArray("{\"a\":\"\x01\t\n\x1F", 10) + QByteArray(1, '\0') + "\"}", true},
    {"key with an escape", R"({"\u0061":1,"a":2})", false},
    {"non-ASCII key", "{\"\xC3\xA9\":1,\"e\":2}", true},
    {"repeated key", R"({"a":1,"b":2,"a":{"c":3}})", true},
    {"repeated key thrice", R"({"a":1,"a":2,"a":3})", true},
    {"repeated non-ASCII key", "{\"\xC3\xA9\":1,\"\xC3\xA9\":[2]}", true},
    {"repeated keys among many members", manyMembers(100), true},
    {"nested 400 deep", nested(400), true},
    {"nested 600 deep", nested(600), false},
    {"nested beyond Qt's limit", nested(1100), false},
    {"minus zero", R"({"a":-0,"b":-0.0,"c":0.0,"d":-0e0})", true},
    {"whole fractions", R"({"a":1.0,"b":1.000,"c":-7.00,"d":1E2,"e":2.5e+3})", true},
    {"fractions", R"({"a":0.1,"b":1.50,"c":1e-2,"d":-2.5E-3})", true},
    {"largest double", R"({"a":1e308,"b":-1.7976931348623157e308})", true},
    {"overflowing double", R"({"a":1e309})", false},
    {"overflowing negative double", R"({"a":-1e309})", false},
    {"smallest double", R"({"a":5e-324,"b":-5e-324})", true},
    {"underflowing double", R"({"a":1e-400})", false},
    {"beyond 2^53", R"({"a":9007199254740993,"b":-9007199254740993})", true},
    {"64-bit edges", R"({"a":9223372036854775807,"b":-9223372036854775808})", true},
    {"beyond 64 bits", R"({"a":9223372036854775808,"b":-9223372036854775809,"c":18446744073709551616})", true},
    {"big integers", R"({"a":123456789012345678901234567890,"b":1e19,"c":-1e30})", true},
    {"fraction without a whole part", R"({"a":.5})", false},
    {"negative fraction without a whole part", R"({"a":-.5})", false},
    {"point without digits", R"({"a":1.})", false},
    {"exponent without digits", R"({"a":1e})", false},
    {"leading zero", R"({"a":01})", false},
    {"leading zeros", R"({"a":-007})", false},
    {"plus sign", R"({"a":+1})", false},
    {"minus alone", R"({"a":-})", false},
    {"hexadecimal", R"({"a":0x10})", false},
    {"infinity and NaN", R"({"a":Infinity,"b":NaN})", false},
    {"whitespace inside", "{ \"a\" :\t[ 1 ,\n2 ]\r, \"b\" : { } }", true},
    {"whitespace around", " \n{\"a\":1}\t\r\n", false},
    {"form feed as whitespace", "{\"a\":\f1}", false},
    {"non-breaking space as whitespace", "{\"a\":\xC2\xA0" "1}", false},
    {"trailing garbage", R"({"a":1}x)", false},
    {"second close", R"({"a":1}})", false},
    {"second document", R"({"a":1}{})", false},
    {"trailing comma in an object", R"({"a":1,})", false},
    {"trailing comma in an array", R"({"a":[1,]})", false},
    {"missing comma", R"({"a":1 "b":2})", false},
    {"missing colon", R"({"a" 1})", false},
    {"key not a string", R"({a:1})", false},
    {"single quotes", R"({'a':1})", false},
    {"cut in a text", R"({"a":"x)", false},
    {"cut after a value", R"({"a":1)", false},
    {"cut in a literal", R"({"a":tru)", false},
    {"cut in an array", R"({"a":[1,2)", false},
    {"cut in a key", R"({"a)", false},
    {"literal with more letters", R"({"a":truex})", false},
    {"literal in capitals", R"({"a":True})", false},
    {"array at the top", R"([{"a":1}])", false},
    {"text at the top", R"("a")", false},
    {"empty", "", false},
};

// Each row becomes a test of its own, so one failing form does not hide the others.
class JsonTreeTest : public testing::TestWithParam<Case> {};

// Where the tree reads a text, Qt's parser reads it too and every answer is the same; what the
// tree does not read goes to Qt's parser, whether that refuses it or reads a wider form.
TEST_P(JsonTreeTest, readsAsQtOrLeavesItToQt)
{
    const Case& test = GetParam();
    const JsonReadings readings = readWithBoth(test.text);
    // Checked in both directions: a tree that starts to decline a form it used to read would still
    // give right answers through Qt, and only this line would show it.
    EXPECT_EQ(readings.tree.has_value(), test.readByTree);
    // Without a reading from the tree there is nothing to compare, and Qt may still have read the
    // text.
    if (readings.tree) {
        EXPECT_EQ(readings.tree, readings.qt);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, JsonTreeTest, testing::ValuesIn(cases), [](const auto& info) {
    // Names of parameterised tests may hold only letters, digits and underscores, so "beyond 2^53"
    // becomes "beyond_2_53". They must also be unique, so two rows may not differ in punctuation
    // alone.
    std::string name;
    // The cast to unsigned char matters because isalnum is undefined for negative values, which a
    // plain char can have.
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
});

} // namespace
