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

    // Only on the panel: the inspector shows the selected button's picture as well.
    std::optional<QRect> findOnPanel(const char* color) { return find(color, geometryOf(panelWindow())); }

    // Waits until the picture of that colour has its left edge at `left` on the screen.
    bool leftEdgeBecomes(const char* color, int left)
    {
        return waitUntil([&] { return findOnPanel(color).value_or(QRect()).left() == left; }, 5000);
    }

    void key(const char* keys) { session.run("xdotool", {"key", keys}); }

    // Ends the program as the session's end does; the buttons of the one panel it saved.
    QList<PanelButton> buttonsAfterTermination()
    {
        ::kill(pid_t(program->processId()), SIGTERM);
        EXPECT_TRUE(program->waitForFinished(10000));
        QFile file(panelsFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        const auto panels = PanelListCodec::decode(file.readAll());
        EXPECT_TRUE(panels.ok() && panels.value().size() == 1) << "one panel is saved";
        return panels.ok() && !panels.value().isEmpty() ? panels.value().first().buttons : QList<PanelButton>();
    }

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
    ASSERT_TRUE(waitUntil(
        [&] {
            const QString active = session.activeWindow();
            return active == panelWindow() || active == inspectorWindow();
        },
        5000))
        << "edit mode takes the keyboard";
    const QRect start = findOnPanel(insertingColor).value_or(QRect());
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
    QMap<QString, QRectF> frames;
    for (const PanelButton& button : buttonsAfterTermination())
        frames.insert(button.label, QRectF(button.x, button.y, button.width, button.height));
    EXPECT_EQ(frames.value("A"), QRectF(80, 120, 120, 80));
    EXPECT_EQ(frames.value("B"), QRectF(200, 100, 120, 80));

    session.start(QStringLiteral(VANTREL_PROGRAM), {});
    EXPECT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 60)) << "the layout is back after a restart";
}

TEST_F(EditModeEndToEndTest, TheInspectorComesWithEditModeAndItsButtonsDeleteRemovesTheSelectedButton)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return !inspectorWindow().isEmpty(); }, 5000)) << "edit mode shows the inspector";
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == inspectorWindow(); }, 5000))
        << "the inspector has the keyboard";

    click(middleOf(insertingColor));
    session.activate(inspectorWindow());
    // Backspace is the shortcut of the Buttons section's Delete.
    key("BackSpace");
    ASSERT_TRUE(waitUntil([&] { return !findOnPanel(insertingColor); }, 5000)) << "the selected button was not deleted";
    EXPECT_TRUE(find(secondColor));

    // The "Edit mode enabled" toast covers the switch for its three seconds.
    QThread::msleep(3500);
    flipEditSwitch();
    EXPECT_TRUE(waitUntil([&] { return inspectorWindow().isEmpty(); }, 5000)) << "leaving edit mode hides the inspector";
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == terminal.window; }, 5000))
        << "the notes have the keyboard again";
    QThread::msleep(500);
    QStringList labels;
    for (const PanelButton& button : buttonsAfterTermination())
        labels << button.label;
    EXPECT_EQ(labels, QStringList{"B"});
}
