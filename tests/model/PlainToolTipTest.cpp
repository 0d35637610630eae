#include "ShownToolTip.h"

#include "model/widgets/PlainToolTip.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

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

// A plain tooltip keeps each line whole however narrow it is laid out; markup standing in for
// one must too, or a path breaks after every "/".
TEST(PlainToolTipTest, AMarkupTooltipKeepsItsLinesWhole)
{
    for (const QString& text : {QStringLiteral("/home/clinic/<i>backups"), QStringLiteral("<b>Plan</b> for the knee\nClick")}) {
        QTextDocument document;
        document.setHtml(PlainToolTip::of(text));
        document.setTextWidth(40);
        document.size(); // lays the text out
        int lines = 0;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
            lines += block.layout()->lineCount();
        EXPECT_EQ(lines, text.count(QLatin1Char('\n')) + 1) << qPrintable(text);
    }
}
