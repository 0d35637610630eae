#include "model/document/JsonArrayElements.h"
#include "model/document/PanelListCodec.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// What a reading gives, in a form two readings can be compared by: the panels written back, or
// the error.
std::string outcome(const JsonResult<QList<PanelDefinition>>& result)
{
    if (!result.ok())
        return "error: " + result.error().description().toStdString();
    return "read: " + PanelListCodec::encode(result.value()).value().toStdString();
}

// The text of `bytes` a range at a time, as the panels file hands it out; records the largest
// range asked for.
PanelListCodec::TextRanges rangesOf(const QByteArray& bytes, std::atomic<qsizetype>* largest = nullptr)
{
    return [&bytes, largest](qsizetype begin, qsizetype end) {
        if (largest) {
            qsizetype seen = largest->load();
            while (end - begin > seen && !largest->compare_exchange_weak(seen, end - begin)) {
            }
        }
        return std::optional(bytes.mid(begin, end - begin));
    };
}

// Read a batch at a time without the whole text: the panels the whole text gives, and none
// where it fails, whatever the size of the batches.
void expectSameInBatches(const QByteArray& bytes, const std::string& whole)
{
    const JsonArrayElements shape = JsonArrayElements::scan(bytes);
    if (shape.stop)
        return;
    for (const qsizetype batchBytes : {1, 64, 4096}) {
        const auto panels = PanelListCodec::decodeElements(shape.elements, rangesOf(bytes), batchBytes);
        EXPECT_EQ(panels ? outcome(*panels) : "fails", whole.starts_with("error") ? "fails" : whole)
            << "batches of " << batchBytes << ", input: " << bytes.left(300).toStdString();
    }
}

// The element-wise reading must give exactly what parsing the whole text at once gives.
void expectSameAsWhole(const QByteArray& bytes)
{
    const std::string whole = outcome(PanelListCodec::decodeWhole(bytes));
    EXPECT_EQ(outcome(PanelListCodec::decode(bytes)), whole) << "input: " << bytes.left(300).toStdString();
    expectSameInBatches(bytes, whole);
}

QByteArray panel(int number, const QByteArray& title = "T")
{
    return "{\"id\":\"P" + QByteArray::number(number) + "\",\"title\":\"" + title
           + "\",\"buttons\":[{\"id\":\"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\",\"label\":\"L\",\"x\":1,\"y\":2,"
             "\"width\":3,\"height\":4,\"colorHex\":\"#10B981\"}]}";
}

QByteArray list(const QList<QByteArray>& elements)
{
    QByteArray text = "[";
    for (const QByteArray& element : elements)
        text += (text.size() > 1 ? "," : "") + element;
    return text + "]";
}

// Titles that hold what ends an element or a string elsewhere.
const QByteArray trickyTitles = list({panel(1, "a]b}c,d[e{f"), panel(2, "quote \\\" inside"),
                                      panel(3, "back\\\\slash\\\\"), panel(4, "\\u005D\\u0022 \\/ é")});

TEST(PanelListCodecTest, EveryShapeOfTextReadsAsTheWholeTextReads)
{
    const QByteArray cases[] = {
        trickyTitles,
        "[]",
        " \t\r\n[ \n ] \n",
        "{}",
        "5",
        "\"text\"",
        "",
        "   ",
        "\xEF\xBB\xBF" + list({panel(1)}),
        list({panel(1), panel(2)}).chopped(1) + ",]",
        "[" + panel(1) + panel(2) + "]",
        "[" + panel(1) + ",," + panel(2) + "]",
        list({panel(1)}) + " x",
        list({panel(1)}) + "]",
        list({panel(1)}) + "\n",
        "[1]",
        "[tru]",
        "[true,false,null]",
        "[-]",
        "[1.5e]",
        "[\"unterminated]",
        "[{\"a\":1]]",
        "[[1}]",
        "[" + panel(1) + " : 2]",
        QByteArray("[{\"id\":\"A\0\"}]", 13),
        list({panel(1), "{\"id\":\"B\"}", panel(3)}),
        list({"{\"id\":\"B\"}", panel(2), "{\"id\":7}"}),
        list({"{\"id\":\"B\"}", panel(2), "{\"id\":7,}"}),
        list({panel(1), "{\"title\":\"x\" \"y\"}"}),
        "[" + QByteArray(600, '[') + QByteArray(600, ']') + "]",
        "[" + QByteArray(1030, '[') + QByteArray(1030, ']') + "]",
        "[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[],\"extra\":" + QByteArray(1022, '[') + QByteArray(1022, ']') + "}]",
    };
    for (const QByteArray& bytes : cases)
        expectSameAsWhole(bytes);
}

TEST(PanelListCodecTest, AFileCutShortAnywhereFailsAsTheWholeTextFails)
{
    for (qsizetype length = 0; length < trickyTitles.size(); ++length)
        expectSameAsWhole(trickyTitles.left(length));
}

TEST(PanelListCodecTest, ABytePutWrongAnywhereFailsAsTheWholeTextFails)
{
    const QByteArray text = list({panel(1, "a]b\\\"c"), panel(2)});
    for (qsizetype at = 0; at < text.size(); ++at) {
        for (const char wrong : {'"', '\\', ']', '}', '[', ',', ':', ' ', 'x', '\0'}) {
            QByteArray changed = text;
            changed[at] = wrong;
            expectSameAsWhole(changed);
        }
    }
}

// Where the parser gives up on a broken literal or number depends on the bytes that follow it,
// also when they lie past the element.
TEST(PanelListCodecTest, BrokenValuesFailAsInTheWholeTextWhateverFollowsThem)
{
    const QByteArray broken[] = {"t", "tr", "tru", "f", "nul", "-", "1.", "1e", "1e+", "0x1", "\"a\\"};
    const QByteArray following[] = {"", "]", "]]", ",1]", ",{}]", "{\"a\":1}]", "x", " ", ":"};
    for (const QByteArray& value : broken) {
        for (const QByteArray& after : following) {
            expectSameAsWhole("[" + value + after);
            expectSameAsWhole("[[" + value + "]" + after);
            expectSameAsWhole("[{\"a\":" + value + "}" + after);
            expectSameAsWhole("[" + panel(1) + "," + value + after);
        }
    }
}

// Enough panels to be spread over several threads: the error that counts is the first in the
// text, and an error of syntax anywhere comes before any panel that does not decode.
TEST(PanelListCodecTest, ErrorsInLongListsAreTheFirstAsTheWholeTextFindsThem)
{
    QList<QByteArray> panels;
    for (int index = 0; index < 600; ++index)
        panels << panel(index);
    const auto with = [&panels](std::initializer_list<std::pair<int, QByteArray>> replaced) {
        QList<QByteArray> elements = panels;
        for (const auto& [index, element] : replaced)
            elements[index] = element;
        return list(elements);
    };
    const QByteArray undecodable = "{\"id\":\"X\"}";
    const QByteArray notJson = "{\"id\":\"X\",}";
    const QByteArray cases[] = {
        list(panels),
        with({{590, undecodable}, {20, undecodable}}),
        with({{20, undecodable}, {590, notJson}}),
        with({{300, notJson}, {590, notJson}}),
        list(panels).chopped(2),
    };
    for (const QByteArray& bytes : cases)
        expectSameAsWhole(bytes);

    const JsonResult<QList<PanelDefinition>> read = PanelListCodec::decode(list(panels));
    ASSERT_TRUE(read.ok());
    ASSERT_EQ(read.value().size(), 600);
    EXPECT_EQ(read.value()[599].id, QStringLiteral("P599"));
}

// Batches hold whole elements and stay within their size unless one element is larger; text that
// cannot be had fails the reading.
TEST(PanelListCodecTest, BatchesAreAsLargeAsAskedAndTextThatCannotBeHadFails)
{
    QList<QByteArray> elements;
    for (int index = 0; index < 600; ++index)
        elements << panel(index, index == 300 ? QByteArray(10000, 'x') : "T");
    const QByteArray text = list(elements);
    const JsonArrayElements shape = JsonArrayElements::scan(text);
    ASSERT_FALSE(shape.stop);

    std::atomic<qsizetype> largest = 0;
    const auto panels = PanelListCodec::decodeElements(shape.elements, rangesOf(text, &largest), 4096);
    ASSERT_TRUE(panels);
    EXPECT_EQ(panels->size(), 600);
    EXPECT_EQ((*panels)[300].title, QString(10000, 'x'));
    EXPECT_EQ(largest.load(), shape.elements[300].end - shape.elements[300].begin);

    largest = 0;
    ASSERT_TRUE(PanelListCodec::decodeElements(shape.elements, rangesOf(text, &largest), 200'000));
    EXPECT_GT(largest.load(), 4096);
    EXPECT_LE(largest.load(), 200'000);

    const auto cannotBeHad = [&text, &shape](qsizetype begin, qsizetype end) {
        return begin > shape.elements[450].begin ? std::nullopt : std::optional(text.mid(begin, end - begin));
    };
    EXPECT_FALSE(PanelListCodec::decodeElements(shape.elements, cannotBeHad, 64));
}

// A quote after an odd run of backslashes is part of the string; after an even run (escaped
// backslashes) it ends the string.
TEST(PanelListCodecTest, StringsEndAtTheFirstQuoteThatIsNotEscaped)
{
    const struct {
        QByteArray text;
        QList<QByteArray> elements;
        std::optional<qsizetype> stop;
    } cases[] = {
        {R"(["a\\",1])", {R"("a\\")", "1"}, std::nullopt},
        {R"(["a\\\"]",1])", {R"("a\\\"]")", "1"}, std::nullopt},
        {R"([{"k":"\\\\"},["\"",2]])", {R"({"k":"\\\\"})", R"(["\"",2])"}, std::nullopt},
        {R"(["\\"])", {R"("\\")"}, std::nullopt},
        {R"(["a\"])", {}, 6},
        {R"([{"a":"\\\"}])", {}, 13},
        {R"(["a\)", {}, 4},
    };
    for (const auto& c : cases) {
        const JsonArrayElements found = JsonArrayElements::scan(c.text);
        QList<QByteArray> elements;
        for (const JsonArrayElements::Range& range : found.elements)
            elements << c.text.sliced(range.begin, range.end - range.begin);
        EXPECT_EQ(elements, c.elements) << c.text.constData();
        EXPECT_EQ(found.stop, c.stop) << c.text.constData();
    }
}

TEST(PanelListCodecTest, ElementsEndWhereTheirValueEndsNotAtBracketsInsideStrings)
{
    const QByteArray text = " [ {\"a\":\"]}\"} ,[1,[2]],\"x\\\"]\" , 12 ]";
    const JsonArrayElements found = JsonArrayElements::scan(text);
    EXPECT_FALSE(found.stop);
    QList<QByteArray> elements;
    for (const JsonArrayElements::Range& range : found.elements)
        elements << text.sliced(range.begin, range.end - range.begin);
    EXPECT_EQ(elements, (QList<QByteArray>{"{\"a\":\"]}\"}", "[1,[2]]", "\"x\\\"]\"", "12"}));
}

} // namespace
