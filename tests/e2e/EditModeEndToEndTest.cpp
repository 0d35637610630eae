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

    void key(const char* keys) { session.run("xdotool", {"key", keys}); }

    // A drag with the button held as a hand does it: down, a few steps, up.
    void drag(const QPoint& from, const QPoint& by)
    {
        session.run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + by * step / 4;
            session.run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(50);
        }
        session.run("xdotool", {"mouseup", "1"});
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
