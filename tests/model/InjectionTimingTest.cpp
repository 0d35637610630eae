/*
 * Checks how a speed setting, a text and a configured delay become a delay in microseconds and a
 * choice between pasting and typing. One parameterised test runs over a table, with one row for
 * each rule or limit. The long texts are built from a repeated unit, so that a row can state its
 * length in characters.
 */
#include "model/settings/InjectionTiming.h"

#include <gtest/gtest.h>

namespace {

QString repeated(const QString& unit, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

// The configured delay is in milliseconds and the expected one in microseconds, so 2.5 becomes
// 2500.
struct TimingCase {
    const char* name;
    InjectionSpeed speed;
    QString text;
    double autoMS;
    InjectionTiming expected;
};

class InjectionTimingTest : public ::testing::TestWithParam<TimingCase> {};

TEST_P(InjectionTimingTest, FollowsTheSpeedTable)
{
    const TimingCase& c = GetParam();
    const InjectionTiming timing = InjectionTiming::forText(c.speed, c.text, c.autoMS);
    // The fields are compared one by one, so a failure shows which of them is wrong.
    EXPECT_EQ(timing.delayMicroseconds, c.expected.delayMicroseconds);
    EXPECT_EQ(timing.paste, c.expected.paste);
}

// A family emoji is seven code points and eleven UTF-16 units but one character.
const QString family = QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7");
// The letter e followed by a combining accent: two code points that count as one character. A
// hundred of them must therefore still be typed.
const QString eAcuteDecomposed = QString::fromUtf8("e\xCC\x81");

// Only the automatic speed looks at length: 100 characters are typed and 101 pasted, while the
// fast speed types all 500. Typewriter keeps its 50000 although 10 ms is configured. A delay of
// 0.0004 ms is 0.4 microseconds and drops to 0, as do negative and NaN delays. The huge one stops
// at the largest unsigned 32-bit value.
INSTANTIATE_TEST_SUITE_P(
    Table, InjectionTimingTest,
    ::testing::Values(
        TimingCase{"Instant", InjectionSpeed::instant, "a", 10, {0, true}},
        TimingCase{"Fast", InjectionSpeed::fast, repeated("a", 500), 10, {10000, false}},
        TimingCase{"Typewriter", InjectionSpeed::typewriter, "a", 10, {50000, false}},
        TimingCase{"AutoExactlyHundredTypes", InjectionSpeed::automatic, repeated("a", 100), 10, {10000, false}},
        TimingCase{"AutoHundredAndOnePastes", InjectionSpeed::automatic, repeated("a", 101), 10, {0, true}},
        TimingCase{"AutoHundredEmojiTypes", InjectionSpeed::automatic, repeated(family, 100), 10, {10000, false}},
        TimingCase{"AutoHundredCombinedLettersType", InjectionSpeed::automatic, repeated(eAcuteDecomposed, 100), 3,
                   {3000, false}},
        TimingCase{"AutoFractionalDelay", InjectionSpeed::automatic, "a", 2.5, {2500, false}},
        TimingCase{"AutoTinyDelayIsZero", InjectionSpeed::automatic, "a", 0.0004, {0, false}},
        TimingCase{"AutoNegativeDelayIsZero", InjectionSpeed::automatic, "a", -5, {0, false}},
        TimingCase{"AutoNaNDelayIsZero", InjectionSpeed::automatic, "a", std::nan(""), {0, false}},
        TimingCase{"AutoHugeDelayIsCapped", InjectionSpeed::automatic, "a", 1e12, {4294967295u, false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
