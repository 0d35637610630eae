#include "ShownToolTip.h"

#include "model/widgets/PlainToolTip.h"

#include <gtest/gtest.h>

TEST(PlainToolTipTest, EveryTextShowsAsWritten)
{
    for (const QString& text : {QString(), QStringLiteral("Plan"), QStringLiteral("a < b and c > d"),
                                QStringLiteral("<b>Plan</b>"), QStringLiteral("<i>Left knee\n  after the fall &amp; <br>"),
                                QStringLiteral("<img src=\"/etc/hostname\">")}) {
        const QString tip = PlainToolTip::of(text);
        EXPECT_EQ(shownToolTip(tip), text);
        EXPECT_FALSE(tip.contains(QLatin1String("<img"))) << "shown, never loaded: " << qPrintable(tip);
    }
}
