#include "CanvasEndToEndTest.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Two picture buttons side by side; the one on the left is laid out by hand in edit mode.
class EditModeEndToEndTest : public CanvasEndToEndTest {
protected:
    EditModeEndToEndTest() { buttons = {{"A", "AAA", 20, insertingColor}, {"B", "BBB", 200, secondColor}}; }

    // Waits until the picture of that colour has its left edge at `left` on the screen.
    bool leftEdgeBecomes(const char* color, int left)
    {
        return waitUntil([&] { return find(color).value_or(QRect()).left() == left; }, 5000);
    }
};

} // namespace

TEST_F(EditModeEndToEndTest, AHandMadeLayoutIsUndoneRedoneNudgedSavedOnTerminationAndShownAfterARestart)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == panelWindow(); }, 5000))
        << "edit mode takes the keyboard";
    const QRect start = find(insertingColor).value_or(QRect());
    ASSERT_FALSE(start.isEmpty());

    // 47 × 23 points is snapped to 50 × 20.
    drag(start.center(), {47, 23});
    ASSERT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 50)) << "the tile was not moved";
    key("ctrl+z");
    EXPECT_TRUE(leftEdgeBecomes(insertingColor, start.left())) << "Ctrl+Z undoes the move";
    key("ctrl+shift+z");
    EXPECT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 50)) << "Ctrl+Shift+Z redoes it";
    key("shift+Right");
    EXPECT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 60)) << "Shift+Right nudges by 10";

    flipEditSwitch();
    QThread::msleep(500);
    ::kill(pid_t(program->processId()), SIGTERM);
    ASSERT_TRUE(program->waitForFinished(10000));

    QFile file(panelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto panels = PanelListCodec::decode(file.readAll());
    ASSERT_TRUE(panels.ok());
    ASSERT_EQ(panels.value().size(), 1);
    QMap<QString, QRectF> frames;
    for (const PanelButton& button : panels.value().first().buttons)
        frames.insert(button.label, QRectF(button.x, button.y, button.width, button.height));
    EXPECT_EQ(frames.value("A"), QRectF(80, 120, 120, 80));
    EXPECT_EQ(frames.value("B"), QRectF(200, 100, 120, 80));

    session.start(QStringLiteral(VANTREL_PROGRAM), {});
    EXPECT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 60)) << "the layout is back after a restart";
}

TEST_F(EditModeEndToEndTest, ControlELeavesEditModeAndTheSwitchFollows)
{
    ASSERT_FALSE(editSwitchIsOn());
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == panelWindow(); }, 5000))
        << "edit mode takes the keyboard";
    ASSERT_TRUE(waitUntil([&] { return editSwitchIsOn(); }, 5000)) << "the switch never showed edit mode";

    key("ctrl+e");
    EXPECT_TRUE(waitUntil([&] { return !editSwitchIsOn(); }, 5000)) << "the switch still shows edit mode";
    // Out of edit mode the tiles stay where they are.
    const QRect start = find(insertingColor).value_or(QRect());
    key("shift+Right");
    QThread::msleep(500);
    EXPECT_EQ(find(insertingColor).value_or(QRect()), start);
}

TEST_F(EditModeEndToEndTest, ControlQEndsTheProgramAndThePanelsFileHoldsTheLastEdit)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == panelWindow(); }, 5000))
        << "edit mode takes the keyboard";
    const QRect start = find(insertingColor).value_or(QRect());
    click(start.center());
    key("shift+Right");
    ASSERT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 10)) << "the tile was not nudged";

    // At once, before the nudge's deferred commit.
    key("ctrl+q");
    ASSERT_TRUE(program->waitForFinished(10000)) << "Ctrl+Q did not end the program";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
    QFile file(panelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const auto panels = PanelListCodec::decode(file.readAll());
    ASSERT_TRUE(panels.ok());
    ASSERT_EQ(panels.value().size(), 1);
    QMap<QString, double> left;
    for (const PanelButton& button : panels.value().first().buttons)
        left.insert(button.label, button.x);
    EXPECT_EQ(left.value("A"), 30);
    EXPECT_EQ(left.value("B"), 200);
}
