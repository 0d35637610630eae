/*
 * Checks the small text helpers against fixed tables, and in two tests against Qt's own functions,
 * so that an edge case shows up as one failing row. The tests share no state and can run in any
 * order. Most of them loop over a local array of input and expected result and print the input on
 * failure, because the line number is the same for each row. Parsers that can refuse a text are
 * compared with an optional, where std::nullopt means refused and differs from a parsed zero.
 */
#include "model/text/FileNameStart.h"
#include "model/text/GraphemeCount.h"
#include "model/text/HexScan.h"
#include "model/text/NumberText.h"
#include "model/text/TextSearch.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"
#include "model/text/VisibleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

TEST(TrimmingTest, TheTwoTrimsDifferOnLineBreaksOnly)
{
    // Both ends of this text are line breaks, so the trim that leaves line breaks alone stops at
    // once and returns it unchanged, tabs and wide spaces included. The other trim goes through
    // the whole mixture down to the word.
    const QString text = QStringLiteral("\n\t\u00A0\u3000 text \u2003\t\r\n");
    EXPECT_EQ(trimmedWhitespace(text), text);
    EXPECT_EQ(trimmedWhitespace(QStringLiteral("\t\u00A0 a b \u3000")), QStringLiteral("a b"));
    EXPECT_EQ(trimmedWhitespace(QStringLiteral("\na\n")), QStringLiteral("\na\n"));
    EXPECT_EQ(trimmedWhitespaceAndNewlines(text), QStringLiteral("text"));
    EXPECT_EQ(trimmedWhitespaceAndNewlines(QStringLiteral("\u2028\u2029\u0085\v\f a")), QStringLiteral("a"));
    // Zero-width space and the byte order mark are not white space.
    EXPECT_EQ(trimmedWhitespaceAndNewlines(QStringLiteral("\u200Ba\uFEFF")), QStringLiteral("\u200Ba\uFEFF"));
    // A text of nothing but white space trims to an empty one; QString compares null and empty as
    // equal, so either passes here.
    EXPECT_EQ(trimmedWhitespaceAndNewlines(QStringLiteral(" \n ")), QString());
    EXPECT_TRUE(isBlank(QString()));
    EXPECT_TRUE(isBlank(QStringLiteral(" \n\u2028\t")));
    EXPECT_FALSE(isBlank(QStringLiteral(" \u200B ")));
    EXPECT_FALSE(isBlank(QStringLiteral("\n a")));
}

// A click told its whole-text commands by Qt's trimmed(): the view takes the same characters
// off both ends, every one of the UTF-16 units, and leaves the text between them as it was.
TEST(TrimmingTest, TheViewTrimsWhatQtsTrimmedTrims)
{
    // The counter is wider than a UTF-16 unit on purpose: a 16-bit one would wrap from 0xFFFF to 0
    // and the loop would never end.
    for (char32_t unit = 0; unit < 0x10000; ++unit) {
        const QChar character(unit);
        // The character stands twice in front, once behind, and once between the letters. The
        // inner copy and the space after "a" must survive even when the character itself is white
        // space.
        const QString text = QString(2, character) + u"a "_s + character + u"b"_s + character;
        // The unit is printed as a number because many of them, such as lone surrogates and
        // control characters, cannot be shown as text.
        EXPECT_EQ(trimmedWhitespaceAndNewlinesView(text), text.trimmed()) << unsigned(unit);
    }
    EXPECT_TRUE(trimmedWhitespaceAndNewlinesView(u" \n "_s).isEmpty());
}

// A family emoji is seven code points and eleven UTF-16 units, "é" here two code points, and
// each one character as a reader sees it.
TEST(GraphemeCountTest, CountsAndCutsWholeCharacters)
{
    const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
    // Four characters to a reader: the letter a, the family, the accented e, and b. Counting code
    // points or UTF-16 units would give more.
    const QString text = QStringLiteral("a") + family + QString::fromUtf8("e\xCC\x81") + QStringLiteral("b");
    EXPECT_EQ(graphemeCount(text), 4);
    EXPECT_EQ(leadingGraphemes(text, 2), QStringLiteral("a") + family);
    // Asking for more characters than there are, 9 out of 4, returns the whole text.
    EXPECT_EQ(leadingGraphemes(text, 9), text);
    // The comparison is strict: a text of 4 characters has more than 3 but not more than 4, and an
    // empty text does not even have more than 0.
    EXPECT_TRUE(hasMoreGraphemesThan(text, 3));
    EXPECT_FALSE(hasMoreGraphemesThan(text, 4));
    EXPECT_FALSE(hasMoreGraphemesThan(QString(), 0));
    EXPECT_TRUE(hasMoreGraphemesThan(QStringLiteral("a"), 0));
}

// The search jumps from one occurrence of the needle's first character to the next: needles at
// either end, cut off by the end, behind a first character that leads nowhere, and overlapping.
TEST(TextSearchTest, FindsWhatQtsOwnSearchFinds)
{
    // In "___UNDO_LAST__ " the match tried at index 0 fails on the third underscore, and the real
    // one starts at index 1. The search must therefore go on from the very next character after a
    // failed try, not from behind the part that matched. The last row has an empty needle, which
    // Qt finds in any text.
    const std::pair<QString, QString> cases[] = {
        {u"plain words"_s, u"{{"_s},
        {u"{{date}}"_s, u"{{"_s},
        {u"ends with {{"_s, u"{{"_s},
        {u"ends with {"_s, u"{{"_s},
        {u"{ { {x{ {{"_s, u"{{"_s},
        {u"a__UNDO_LAST__"_s, u"__UNDO_LAST__"_s},
        {u"___UNDO_LAST__ "_s, u"__UNDO_LAST__"_s},
        {u"__UNDO_LAST_"_s, u"__UNDO_LAST__"_s},
        {u"_ __undo_last__ __UNDO_LAST"_s, u"__UNDO_LAST__"_s},
        {u"__UNDO_LAST__"_s, u"__UNDO_LAST__"_s},
        {u""_s, u"{{"_s},
        {u"x"_s, u""_s},
    };
    for (const auto& [text, needle] : cases)
        EXPECT_EQ(containsText(text, needle), text.contains(needle)) << text.toStdString();
}

TEST(VisibleTextTest, KeepsShortTextsAndCutsLongOnesWithoutSplittingACharacter)
{
    EXPECT_EQ(VisibleText::of(QStringLiteral("Consent")), QStringLiteral("Consent"));
    // The limit is inclusive: a text of exactly that length comes back whole, with no ellipsis.
    EXPECT_EQ(VisibleText::of(QString(VisibleText::limit, u'a')).size(), VisibleText::limit);
    EXPECT_FALSE(VisibleText::isCut(QString(VisibleText::limit, u'a')));

    const QString huge(5 * 1024 * 1024, u'x');
    EXPECT_TRUE(VisibleText::isCut(huge));
    // The ellipsis is added after the cut and not counted in the limit, so a cut text can be one
    // unit longer than the limit.
    EXPECT_EQ(VisibleText::of(huge), QString(VisibleText::limit, u'x') + QChar(0x2026));

    // "😀" is two code units: a cut between them would leave half a character.
    const QString faces = QString(3, u'a') + QString::fromUtf8("😀😀");
    // The text has 3 + 2 + 2 = 7 units. A limit of 4 falls inside the first face, so the cut moves
    // back to 3; a limit of 5 falls right behind that face and keeps it.
    EXPECT_EQ(VisibleText::of(faces, 4), QStringLiteral("aaa") + QChar(0x2026));
    EXPECT_EQ(VisibleText::of(faces, 5), QStringLiteral("aaa") + QString::fromUtf8("😀") + QChar(0x2026));
}

// The start of a title that a file name has room for: at most 255 bytes of UTF-8 with the
// ending, never half a character, whatever the title's length.
TEST(FileNameStartTest, TakesTheWholeCharactersThatFitBeforeTheEnding)
{
    // The first half of a surrogate pair without its second, which a QString can hold although it
    // is no valid character.
    const QString lone = QString(QChar(0xD83D));
    // The ending is paid for first: ".vtp" takes 4 of the 255 bytes and leaves 251, ".ivtp" leaves
    // 250. With three-byte characters behind an x, 1 + 83 * 3 = 250 bytes fit and one more would
    // make 253. In the row of repeated "abc", 249 bytes are used and the four-byte character would
    // also reach 253, so it is dropped whole.
    const struct {
        QString title;
        QString ending;
        QString start;
    } cases[] = {
        {u"Knee exam"_s, u".vtp"_s, u"Knee exam"_s},
        {u""_s, u".vtp"_s, u""_s},
        {QString(300, u'x'), u".vtp"_s, QString(251, u'x')},
        {QString(300, u'x'), u".ivtp"_s, QString(250, u'x')},
        {QString(5 * 1024 * 1024, u'x'), u""_s, QString(255, u'x')},
        // Two bytes each: 125 fill 250 of the 251, and the next would pass them.
        {QString(200, QChar(0xE9)), u".vtp"_s, QString(125, QChar(0xE9))},
        {u"x"_s + u"診"_s.repeated(100), u".vtp"_s, u"x"_s + u"診"_s.repeated(83)},
        // Four bytes in two UTF-16 units, never split: 62 fill 248, and 3 bytes stay unused.
        {u"👍"_s.repeated(100), u".vtp"_s, u"👍"_s.repeated(62)},
        {u"abc"_s.repeated(83) + u"👍"_s, u".vtp"_s, u"abc"_s.repeated(83)},
        // A lone surrogate counts as the three bytes of its written form.
        {lone.repeated(100), u".vtp"_s, lone.repeated(83)},
    };
    for (const auto& c : cases) {
        const QString start = FileNameStart::of(c.title, c.ending);
        // Only the first 20 units go into the message, since one of the titles is over five
        // million units long.
        EXPECT_EQ(start, c.start) << c.title.left(20).toStdString();
        // Measures the joined name in bytes, independently of the expected start, because the
        // limit holds for title and ending together. Reaching it exactly is allowed.
        EXPECT_LE((start + c.ending).toUtf8().size(), FileNameStart::maximumBytes);
    }
}

TEST(UuidTextTest, WritesUpperCaseAndReadsOnlyTheBareForm)
{
    const QUuid uuid(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"));
    EXPECT_EQ(uuidText(uuid), QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF"));
    EXPECT_EQ(uuidFromText(u"6f9619ff-8B86-d011-b42d-00C04FC964FF"), uuid);
    // The nil UUID is a proper reading and equals a default QUuid. A refusal is therefore told by
    // the result testing false, as below, and not by a null UUID.
    EXPECT_EQ(uuidFromText(u"00000000-0000-0000-0000-000000000000"), QUuid());

    // Each text is one step away from the accepted form: braces, no dashes, a leading space, one
    // digit short, a letter beyond F, a plus for the last dash, the first dash one place early,
    // and nothing at all.
    const char16_t* refused[] = {
        u"{6F9619FF-8B86-D011-B42D-00C04FC964FF}", u"6F9619FF8B86D011B42D00C04FC964FF",
        u" 6F9619FF-8B86-D011-B42D-00C04FC964FF",  u"6F9619FF-8B86-D011-B42D-00C04FC964F",
        u"6F9619FF-8B86-D011-B42D-00C04FC964FG",   u"6F9619FF-8B86-D011-B42D+00C04FC964FF",
        u"6F9619F-F8B86-D011-B42D-00C04FC964FF",   u"",
    };
    for (const char16_t* text : refused)
        EXPECT_FALSE(uuidFromText(QStringView(text))) << QString::fromUtf16(text).toStdString();
}

TEST(NumberTextTest, NumbersMustFillTheWholeText)
{
    // A number followed by anything else is refused and not read up to that point: "1e" does not
    // become 1, nor "1,5". Hexadecimal is accepted, with a binary exponent too: 0x1p3 is 1 * 2^3 =
    // 8. Digits of other scripts, such as U+0661, are not.
    const struct {
        const char16_t* text;
        std::optional<double> expected;
    } cases[] = {
        {u"2.5", 2.5},     {u"-0.25", -0.25},  {u"+7", 7.0},   {u".5", 0.5},     {u"5.", 5.0},
        {u"1e3", 1000.0},  {u"1E-2", 0.01},    {u"0x1p3", 8.0}, {u"0x1A", 26.0},
        {u"", std::nullopt}, {u" 1", std::nullopt}, {u"1 ", std::nullopt}, {u"1,5", std::nullopt},
        {u"\u0661", std::nullopt}, {u"--1", std::nullopt}, {u"1e", std::nullopt}, {u"e3", std::nullopt},
        {u"\n2", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

// The panels file cannot hold infinity or not-a-number, so no typed text may become one.
TEST(NumberTextTest, OnlyFiniteNumbersAreNumbers)
{
    constexpr double largest = std::numeric_limits<double>::max();
    // Too large and too small are treated differently: 1e999 would become infinity and is refused,
    // while 1e-400 rounds to 0 and is accepted. The boundary is tested from both sides, with
    // 0x1.fffffffffffffp1023 as the largest double and 0x1p1024 just past it.
    const struct {
        const char16_t* text;
        std::optional<double> expected;
    } cases[] = {
        {u"1.7976931348623157e308", largest}, {u"-1.7976931348623157e308", -largest},
        {u"0x1.fffffffffffffp1023", largest}, {u"1e-400", 0.0}, {u"-0", -0.0}, {u"4.9e-324", 4.9e-324},
        {u"1e999", std::nullopt},     {u"-1e999", std::nullopt},      {u"1.8e308", std::nullopt},
        {u"0x1p1024", std::nullopt},  {u"inf", std::nullopt},         {u"-inf", std::nullopt},
        {u"+Inf", std::nullopt},      {u"Infinity", std::nullopt},    {u"-INFINITY", std::nullopt},
        {u"nan", std::nullopt},       {u"NaN", std::nullopt},         {u"-nan", std::nullopt},
        {u"nan(123)", std::nullopt},  {u"NAN(x_1)", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseNumber(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberTextTest, IntegersAreDecimalDigitsWithinSixtyFourBits)
{
    // The range is lopsided: 9223372036854775808 is refused, but the same digits with a minus are
    // the smallest qint64 and must be read. Reading the digits as a positive qint64 and negating
    // afterwards would lose that value. A leading zero does not mean octal, so "007" is 7.
    const struct {
        const char16_t* text;
        std::optional<qint64> expected;
    } cases[] = {
        {u"0", 0},
        {u"-12", -12},
        {u"+12", 12},
        {u"007", 7},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"9223372036854775808", std::nullopt},
        {u"-9223372036854775809", std::nullopt},
        {u"99999999999999999999999", std::nullopt},
        {u"", std::nullopt},
        {u"-", std::nullopt},
        {u"+-1", std::nullopt},
        {u"1.0", std::nullopt},
        {u" 1", std::nullopt},
        {u"1e3", std::nullopt},
        {u"\uFF11", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseInteger(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(NumberTextTest, FixedFormattingRoundsTheExactBinaryValueLikeC)
{
    // Rounding looks at the stored binary value, and only exact ties go to the even digit. 2.25 is
    // stored exactly and becomes 2.2, while 2.35 is stored slightly above and becomes 2.4, and
    // 0.15 slightly below and becomes 0.1. A negative value that rounds to zero keeps its sign.
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.25, 1, "2.2"},   {2.35, 1, "2.4"},   {0.15, 1, "0.1"},   {0.05, 1, "0.1"}, {-0.04, 1, "-0.0"},
        {12.0, 1, "12.0"},  {1e21, 1, "1000000000000000000000.0"}, {2.5, 0, "2"}, {3.5, 0, "4"},
        {0.125, 2, "0.12"}, {std::numeric_limits<double>::infinity(), 1, "inf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatFixed(c.value, c.decimals), QString::fromLatin1(c.expected)) << c.value;
    // The longest case: a minus, 309 digits before the point, then the point and one decimal, 312
    // characters in all.
    EXPECT_EQ(formatFixed(-std::numeric_limits<double>::max(), 1).size(), 1 + 309 + 2);
}

TEST(NumberTextTest, ShortestTextsReadBackAndSayTheyAreFloatingPoint)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    // The two columns part on whole numbers. The first marks them as floating point with ".0" or
    // an exponent, which starts at 1e16; the second writes plain digits while the value fits a
    // qint64. So -2^63 is written out, but 2^63 is one past the largest qint64 and falls back to
    // the shortest form, as 1e20 does. Negative zero loses its sign only in the second column.
    const struct {
        double value;
        const char* shortest;
        const char* wholeOrShortest;
    } cases[] = {
        {5.0, "5.0", "5"},
        {2.5, "2.5", "2.5"},
        {0.1, "0.1", "0.1"},
        {-0.0, "-0.0", "0"},
        {-2.0, "-2.0", "-2"},
        {0.0001, "0.0001", "0.0001"},
        {0.00001, "1e-05", "1e-05"},
        {9007199254740992.0, "9007199254740992.0", "9007199254740992"},
        {1e16, "1e+16", "10000000000000000"},
        {1e20, "1e+20", "1e+20"},
        {-9223372036854775808.0, "-9.223372036854776e+18", "-9223372036854775808"},
        {9223372036854775808.0, "9.223372036854776e+18", "9.223372036854776e+18"},
        {1e-300, "1e-300", "1e-300"},
        {infinity, "inf", "inf"},
        {-infinity, "-inf", "-inf"},
        {std::nan(""), "nan", "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shortestNumberText(c.value), QString::fromLatin1(c.shortest)) << c.shortest;
        EXPECT_EQ(wholeOrShortestNumberText(c.value), QString::fromLatin1(c.wholeOrShortest)) << c.shortest;
        // Infinity and not-a-number are left out because parseNumber refuses their texts. For the
        // rest, the short text must give back the very same double.
        if (std::isfinite(c.value))
            EXPECT_EQ(parseNumber(shortestNumberText(c.value)), c.value) << c.shortest;
    }
}

TEST(HexScanTest, ScansTheLeadingHexadecimalNumber)
{
    // Leading white space and one 0x prefix are skipped, then digits are read up to the first
    // character that is none: "FFFZ" gives 0xFFF. A prefix without digits is refused and not read
    // as its own 0. Sixteen digits still fit 64 bits; larger numbers stop at the maximum, so that
    // result can also mean an overflow.
    const struct {
        const char16_t* text;
        std::optional<quint64> expected;
    } cases[] = {
        {u"3B82F6", 0x3B82F6},
        {u" \n 0x3b82f6 and more", 0x3B82F6},
        {u"0XfF", 0xFF},
        {u"FFFZ", 0xFFF},
        {u"0", 0},
        {u"0x", std::nullopt},
        {u"0xZZ", std::nullopt},
        {u"zz", std::nullopt},
        {u"", std::nullopt},
        {u"-1", std::nullopt},
        {u"FFFFFFFFFFFFFFFF", std::numeric_limits<quint64>::max()},
        {u"FFFFFFFFFFFFFFF0", 0xFFFFFFFFFFFFFFF0},
        {u"10000000000000000", std::numeric_limits<quint64>::max()},
        {u"FFFFFFFFFFFFFFFFFFFF", std::numeric_limits<quint64>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(scanHexInteger(c.text), c.expected) << QString::fromUtf16(c.text).toStdString();
}

} // namespace
