/*
 * Checks how a button's face is worked out without painting one: the font chosen from a family
 * name and an optional size, the lines a label is split into, and the corner radius. No canvas or
 * store takes part, only the application object, whose default font is the fallback family. Text
 * widths differ between machines, so expectations come from the installed fonts and their metrics
 * or are loose bounds.
 */
#include "canvas/ButtonFace.h"
#include "canvas/ButtonFont.h"
#include "model/document/PanelButton.h"

#include "QtPrinting.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

QFont twelve()
{
    return ButtonFont::font(QStringLiteral("SF Pro"), std::nullopt);
}

} // namespace

TEST(ButtonFontTest, FamiliesFollowTheSettingWithoutSubstitution)
{
    const QString ui = QGuiApplication::font().family();
    EXPECT_EQ(ButtonFont::font("SF Pro", std::nullopt).family(), ui);
    EXPECT_EQ(ButtonFont::font("SF Pro", std::nullopt).pixelSize(), 12);
    EXPECT_EQ(ButtonFont::font("Futura", 15.0).family(), ui) << "a family outside the table";
    EXPECT_EQ(ButtonFont::font("", std::nullopt).family(), ui);
    for (const QString& named : ButtonFont::namedFamilies()) {
        const QString expected = ButtonFont::isInstalled(named) ? named : ui;
        EXPECT_EQ(ButtonFont::font(named, std::nullopt).family(), expected) << named.toStdString();
    }
    // A family that is installed but is not one the setting may name.
    QString other;
    // The family needs an upper-case letter, as its lower-case form must be a different string for
    // the case check below. The last match wins, and the test stops if the machine has none.
    for (const QString& family : QFontDatabase::families()) {
        if (family != ui && family.toLower() != family)
            other = family;
    }
    ASSERT_FALSE(other.isEmpty());
    EXPECT_EQ(ButtonFont::font(other, std::nullopt).family(), ui);
    // Case matters: the desktop would match a name loosely, the setting does not.
    EXPECT_TRUE(ButtonFont::isInstalled(other));
    EXPECT_FALSE(ButtonFont::isInstalled(other.toLower()));

    // Repeats the expected choice: the first installed candidate in list order, or the
    // application's family when none is installed.
    QString rounded = ui;
    for (const QString& candidate : ButtonFont::roundedFamilies()) {
        if (ButtonFont::isInstalled(candidate)) {
            rounded = candidate;
            break;
        }
    }
    EXPECT_EQ(ButtonFont::font("SF Pro Rounded", std::nullopt).family(), rounded);
}

TEST(ButtonFontTest, SizesOutsideReasonKeepTheFontUsable)
{
    // Zero and negative sizes are raised to 1, a NaN counts as no size and gives 12, huge values
    // stop at 400, and fractions round to whole pixels, so 13.6 becomes 14.
    EXPECT_EQ(ButtonFont::font("SF Pro", 0.0).pixelSize(), 1);
    EXPECT_EQ(ButtonFont::font("SF Pro", -8.0).pixelSize(), 1);
    EXPECT_EQ(ButtonFont::font("SF Pro", std::numeric_limits<double>::quiet_NaN()).pixelSize(), 12);
    EXPECT_EQ(ButtonFont::font("SF Pro", 1e300).pixelSize(), 400);
    EXPECT_EQ(ButtonFont::font("SF Pro", 13.6).pixelSize(), 14);
}

TEST(ButtonFaceTest, LabelsTakeAtMostTwoLinesAndAsManyAsTheHeightHolds)
{
    const QFont font = twelve();
    // Heights are given as multiples of the real line spacing: three lines of room shows that two
    // is the cap, while one and a half leaves room for a single line.
    const double line = QFontMetricsF(font).lineSpacing();
    EXPECT_EQ(ButtonFace::labelLines("BP", font, {60, 30}), QStringList{"BP"});

    const QString long_ = "Blood pressure measured seated after five minutes of rest";
    const QStringList two = ButtonFace::labelLines(long_, font, {80, 3 * line});
    ASSERT_EQ(two.size(), 2);
    EXPECT_TRUE(two.last().endsWith(QChar(0x2026))) << two.last().toStdString();
    EXPECT_FALSE(two.first().endsWith(QChar(0x2026)));

    const QStringList one = ButtonFace::labelLines(long_, font, {80, line * 1.5});
    ASSERT_EQ(one.size(), 1) << "a button too low for two lines shows one";
    EXPECT_TRUE(one.first().endsWith(QChar(0x2026)));

    EXPECT_EQ(ButtonFace::labelLines("a\nb", font, {80, 3 * line}), (QStringList{"a", "b"}));
    const QStringList broken = ButtonFace::labelLines("a\nb\nc", font, {80, 3 * line});
    EXPECT_EQ(broken, (QStringList{"a", QStringLiteral("b\u2026")})) << "text left after a forced break is marked";
    EXPECT_TRUE(ButtonFace::labelLines("", font, {60, 30}).isEmpty());
    EXPECT_TRUE(ButtonFace::labelLines("x", font, {0, 30}).isEmpty());
}

TEST(ButtonFaceTest, AVeryLongLabelStillGivesTwoShortLines)
{
    const QString huge = QString("word ").repeated(2000);
    // The label has 10000 characters, so a bound of 30 shows that the last line was cut to the
    // width and does not carry the rest.
    const QStringList lines = ButtonFace::labelLines(huge, twelve(), {60, 40});
    ASSERT_EQ(lines.size(), 2);
    EXPECT_LT(lines.last().size(), 30);
    const QStringList unbroken = ButtonFace::labelLines(QString(10000, 'W'), twelve(), {60, 40});
    ASSERT_EQ(unbroken.size(), 2) << "a word wider than the button breaks anywhere";
    EXPECT_LT(unbroken.first().size(), 30);
}

TEST(ButtonFaceTest, CornerRadiusDefaultsToSixAndFitsTheButton)
{
    PanelButton button(QUuid::createUuid(), "B", 0, 0, 60, 30);
    EXPECT_EQ(ButtonFace::cornerRadius(button, {60, 30}), 6);
    button.setCornerRadius(40);
    // The radius is capped at half the shorter side: 40 on a 60 by 30 button becomes 30 / 2 = 15.
    EXPECT_EQ(ButtonFace::cornerRadius(button, {60, 30}), 15);
    button.setCornerRadius(-3);
    EXPECT_EQ(ButtonFace::cornerRadius(button, {60, 30}), 0);
    button.setCornerRadius(std::numeric_limits<double>::quiet_NaN());
    // A NaN falls back to the default of 6, while a negative radius becomes 0.
    EXPECT_EQ(ButtonFace::cornerRadius(button, {60, 30}), 6);
}
