/*
 * Checks that equal format keys share one formatter, and that a formatter takes up the locale and
 * time zone in force at each call instead of those it was made under. Scoped environment variables
 * set both, and the formatting tests use one fixed UTC instant.
 */
#include "model/dates/CachedDateFormatter.h"

#include "ScopedEnv.h"


#include <gtest/gtest.h>

namespace {

using Format = CachedDateFormatter::Format;
using Style = CachedDateFormatter::Style;

const QDateTime sample(QDate(2026, 3, 5), QTime(14, 7), Qt::UTC);

TEST(CachedDateFormatterTest, OneFormatterPerKeyAndPatternsNeverEqualStyles)
{
    const auto yyyy = CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("yyyy")));
    EXPECT_EQ(CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("yyyy"))), yyyy);
    EXPECT_NE(CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("MM"))), yyyy);
    const auto medium = CachedDateFormatter::formatter(Format::withStyles(Style::mediumStyle, Style::none));
    EXPECT_EQ(CachedDateFormatter::formatter(Format::withStyles(Style::mediumStyle, Style::none)), medium);
    // In US English this pattern would give the same text as the medium style, but the two remain
    // separate keys.
    EXPECT_NE(CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("MMM d, y"))), medium);
    // Even with nothing in either, a pattern key and a style key differ in kind.
    EXPECT_FALSE(Format::withPattern(QString()) == Format::withStyles(Style::none, Style::none));
}

TEST(CachedDateFormatterTest, PatternsFormatInTheLocaleAndZoneOfTheMoment)
{
    ScopedEnv lang("LC_ALL", "en_US.UTF-8");
    ScopedEnv zone("TZ", "UTC");
    const auto formatter = CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("EEEE dd MMMM yyyy HH:mm")));
    EXPECT_EQ(formatter->string(sample), "Thursday 05 March 2026 14:07");
    {
        // Tokyo is nine hours ahead of UTC, so 14:07 becomes 23:07 on the same day, through the
        // formatter made earlier.
        ScopedEnv german("LC_ALL", "de_DE.UTF-8");
        ScopedEnv tokyo("TZ", "Asia/Tokyo");
        EXPECT_EQ(formatter->string(sample), "Donnerstag 05 März 2026 23:07");
    }
    EXPECT_EQ(formatter->string(sample), "Thursday 05 March 2026 14:07");
}

TEST(CachedDateFormatterTest, StylesAndBadPatternsFormatWithoutFailing)
{
    ScopedEnv lang("LC_ALL", "en_US.UTF-8");
    ScopedEnv zone("TZ", "UTC");
    EXPECT_EQ(CachedDateFormatter::formatter(Format::withStyles(Style::mediumStyle, Style::none))->string(sample),
              "Mar 5, 2026");
    // Only the start is compared, since the space before PM varies with the locale data.
    const QString time = CachedDateFormatter::formatter(Format::withStyles(Style::none, Style::shortStyle))->string(sample);
    EXPECT_TRUE(time.startsWith(QStringLiteral("2:07"))) << time.toStdString();
    // The results are dropped: an unclosed quote or stray symbols only have to get through without
    // a crash.
    CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("'unterminated")))->string(sample);
    CachedDateFormatter::formatter(Format::withPattern(QStringLiteral("}}{{%")))->string(sample);
}

} // namespace
