/*
 * Checks two readers of hex colour text against each other and against the writers. The strict
 * reader accepts only a whole text of the right length. The lenient one scans for hex digits and
 * ignores what follows them. Results pass through one helper that spells them as eight digits, so
 * a wrong alpha shows as clearly as a wrong red. The last tests close the circle: what a writer
 * produces must read back equal through both readers.
 */
#include "model/document/HexColor.h"
#include "model/document/PanelButton.h"

#include <gtest/gtest.h>

namespace {

// "#RRGGBBAA" of a colour, or "none".
std::string bytes(const std::optional<QColor>& color)
{
    // Asking for alpha keeps opaque and translucent results apart: an opaque colour ends in FF. No
    // colour text can equal "none", so a refused input is never mistaken for a colour.
    return color ? HexColor::pickedColorHexString(*color, true).toStdString() : "none";
}

// The text is optional so that a row can also stand for an absent value, which is a different
// input from an empty text.
struct ReaderCase {
    std::optional<QString> text;
    std::string expected;
};

TEST(HexColorTest, StrictReaderTakesSixOrEightDigitsAfterOneHash)
{
    // Outer whitespace is dropped, then one hash, and what remains must be six or eight characters
    // that parse as one number. That is why "+3B82F" reads as 03B82F and "-00000" as black, while
    // "-00001" is below zero and refused.
    const ReaderCase cases[] = {
        {QStringLiteral(" \t#3b82f6\n"), "#3B82F6FF"},
        {QStringLiteral("3B82F6"), "#3B82F6FF"},
        {QStringLiteral("##3B82F6"), "none"},
        {QStringLiteral("#3B82F680"), "#3B82F680"},
        {QStringLiteral("#FFF"), "none"},
        {QStringLiteral("#3B82F6F"), "none"},
        {QStringLiteral("#3B82F6 "), "#3B82F6FF"},
        {QStringLiteral("#3B 82F6"), "none"},
        {QStringLiteral("#0x3B82"), "none"},
        {QStringLiteral(""), "none"},
        {QStringLiteral("#"), "none"},
        {std::nullopt, "none"},
        // A sign counts among the characters: "+" and five digits are six characters.
        {QStringLiteral("+3B82F"), "#03B82FFF"},
        {QStringLiteral("-00000"), "#000000FF"},
        {QStringLiteral("-00001"), "none"},
        {QStringLiteral("#3B82F\u0666"), "none"},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(bytes(HexColor::color(c.text)), c.expected) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(HexColorTest, LenientReaderScansLikeATextScanner)
{
    // Digits are read up to the first character that is not hex, and the low 24 bits become an
    // opaque colour. "#FFF" is the number 000FFF, not white, and "#3B82F6FF" loses its leading 3B.
    // Twenty digits overflow and still give white.
    const ReaderCase cases[] = {
        {QStringLiteral("3B82F6"), "#3B82F6FF"},
        {QStringLiteral("#3B82F6"), "#3B82F6FF"},
        {QStringLiteral("#3B#82F6"), "#3B82F6FF"},
        {QStringLiteral("#FFF"), "#000FFFFF"},
        {QStringLiteral("#3B82F6FF"), "#82F6FFFF"},
        {QStringLiteral("#3B82F6 and some words"), "#3B82F6FF"},
        {QStringLiteral("0x3B82F6"), "#3B82F6FF"},
        {QStringLiteral("# 3B82F6"), "#3B82F6FF"},
        {QStringLiteral("#"), "none"},
        {QStringLiteral("zz"), "none"},
        {QStringLiteral("FFFFFFFFFFFFFFFFFFFF"), "#FFFFFFFF"},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(bytes(PanelButton::colorFromHex(*c.text)), c.expected) << c.text->toStdString();
}

TEST(HexColorTest, TheSameTextIsTranslucentInASwatchAndOpaqueOnTheCanvas)
{
    // The strict reader takes the last two digits as alpha 80. The lenient one keeps the last six
    // digits, 82F680, so the red, green and blue shift as well.
    EXPECT_EQ(bytes(HexColor::color(QStringLiteral("#3B82F680"))), "#3B82F680");
    EXPECT_EQ(bytes(PanelButton::colorFromHex(QStringLiteral("#3B82F680"))), "#82F680FF");
}

TEST(HexColorTest, AutomaticTextColourIsBlackOnlyAboveTheLuminanceLimit)
{
    // Unreadable and absent text both fall back to white. Grey 9A is 154 / 255, about 0.604, the
    // first grey over the limit.
    const ReaderCase cases[] = {
        {QStringLiteral("#3B82F6"), "#FFFFFFFF"},
        {QStringLiteral("#F59E0B"), "#000000FF"},
        {QStringLiteral("#10B981"), "#FFFFFFFF"},
        {QStringLiteral("#FFFFFF"), "#000000FF"},
        {QStringLiteral("#000000"), "#FFFFFFFF"},
        {QStringLiteral("zz"), "#FFFFFFFF"},
        {std::nullopt, "#FFFFFFFF"},
        // 0.6 itself stays white: grey 153 is exactly 0.6 in every component.
        {QStringLiteral("#999999"), "#FFFFFFFF"},
        {QStringLiteral("#9A9A9A"), "#000000FF"},
    };
    for (const ReaderCase& c : cases)
        EXPECT_EQ(bytes(PanelButton::contrastingTextColor(c.text)), c.expected)
            << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(HexColorTest, WritersRoundHalvesAwayFromZero)
{
    // 0.5 × 255 is 127.5, which must become 128, hex 80; cutting off the fraction would give 7F.
    const QColor half = QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    EXPECT_EQ(HexColor::hexString(half), QStringLiteral("#808080"));
    EXPECT_EQ(HexColor::hexString(QColor(Qt::red)), QStringLiteral("#FF0000"));
    EXPECT_EQ(HexColor::pickedColorHexString(QColor(Qt::red), false), QStringLiteral("#FF0000"));
    EXPECT_EQ(HexColor::pickedColorHexString(QColor(Qt::red), true), QStringLiteral("#FF0000FF"));
    // The colour is held as HSV at half alpha: the writer has to convert it to RGB and leaves the
    // alpha out.
    EXPECT_EQ(HexColor::hexString(QColor::fromHsvF(0.0f, 1.0f, 1.0f, 0.5f)), QStringLiteral("#FF0000"));
    EXPECT_EQ(HexColor::hexString(QColor(10, 200, 255, 0)), QStringLiteral("#0AC8FF"));
}

TEST(HexColorTest, AnInvalidColourHasNoStrictTextButAlwaysAPickedOne)
{
    EXPECT_EQ(HexColor::hexString(QColor()), std::nullopt);
    EXPECT_EQ(HexColor::pickedColorHexString(QColor(), false), QStringLiteral("#000000"));
}

TEST(HexColorTest, WrittenTextReadsBackAsTheSameColour)
{
    // The components 0 and 1 need their leading zero, or the text would be too short for the
    // strict reader. Equality of QColor includes alpha, so both readers must return opaque
    // colours.
    for (const QColor color : {QColor(59, 130, 246), QColor(0, 0, 0), QColor(255, 254, 1)}) {
        EXPECT_EQ(HexColor::color(HexColor::hexString(color)), color);
        EXPECT_EQ(PanelButton::colorFromHex(*HexColor::hexString(color)), color);
    }
}

} // namespace
