#include "library/TemplateRowColors.h"

#include "model/document/PanelButton.h"

#include "QtPrinting.h"

#include <gtest/gtest.h>

namespace {

const QColor black = Qt::black;
const QColor white = Qt::white;
const QColor blue = QColor::fromRgb(0, 122, 255);

} // namespace

TEST(TemplateRowColorsTest, BackgroundAndLabelFollowTheRowsOwnRule)
{
    const struct {
        std::optional<QString> colorHex;
        std::optional<QString> textColorHex;
        QColor background;
        QColor label;
    } cases[] = {
        {"#3B82F6", std::nullopt, QColor(59, 130, 246), white},
        {"#808080", std::nullopt, QColor(128, 128, 128), black},
        {"#7F7F7F", std::nullopt, QColor(127, 127, 127), white},
        {"#10B981", std::nullopt, QColor(16, 185, 129), black},
        {" ##FFFFFF ", std::nullopt, white, black},
        {"FFF", std::nullopt, QColor(0, 15, 255), white},
        {"0x00FF00", std::nullopt, QColor(0, 255, 0), black},
        {"#1234567", std::nullopt, QColor(0x23, 0x45, 0x67), white},
        {"#ABCDEFzz", std::nullopt, QColor(0xAB, 0xCD, 0xEF), black},
        {std::nullopt, std::nullopt, blue, white},
        {"", std::nullopt, blue, white},
        {"zz", std::nullopt, blue, white},
        {"zz", "#000000", blue, black},
        {"#FFFFFF", "zz", white, black},
        {"#000000", "#FF0000", black, QColor(255, 0, 0)},
    };
    for (const auto& c : cases) {
        const QString name = c.colorHex.value_or("(none)") + " / " + c.textColorHex.value_or("(none)");
        EXPECT_EQ(TemplateRowColors::background(c.colorHex), c.background) << name.toStdString();
        EXPECT_EQ(TemplateRowColors::text(c.colorHex, c.textColorHex), c.label) << name.toStdString();
    }
}

TEST(TemplateRowColorsTest, TheCanvasGivesTheSameGreenAWhiteLabel)
{
    EXPECT_EQ(TemplateRowColors::text(QString("#10B981"), std::nullopt), black);
    EXPECT_EQ(PanelButton::contrastingTextColor(QString("#10B981")), white);
}
