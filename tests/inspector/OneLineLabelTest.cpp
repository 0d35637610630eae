#include "inspector/OneLineLabel.h"

#include "model/widgets/SystemFonts.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

// A name's width is rarely a whole number of pixels: at its size hint the label must still show
// the name whole, and only a narrower label ends it in an ellipsis.
TEST(OneLineLabelTest, AtItsSizeHintATextShowsWhole)
{
    OneLineLabel label;
    label.setFont(SystemFonts::system(13, QFont::DemiBold));
    for (const QString text : {"Small q", "Small test", "Yes/No", "Falls in the last year?"}) {
        label.setText(text);
        label.resize(label.sizeHint());
        const QFontMetrics metrics = label.fontMetrics();
        EXPECT_EQ(metrics.elidedText(text, Qt::ElideRight, label.contentsRect().width()), text);
        EXPECT_NE(metrics.elidedText(text, Qt::ElideRight, label.contentsRect().width() - 2), text);
    }
}
