#include "CanvasEndToEndTest.h"
#include "MountedFolder.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>

namespace {

// Two picture buttons side by side; the one on the left is laid out by hand in edit mode.
class EditModeEndToEndTest : public CanvasEndToEndTest {
protected:
    EditModeEndToEndTest() { buttons = {{"A", "AAA", 20, insertingColor}, {"B", "BBB", 200, secondColor}}; }

    // The panel or the inspector that comes with edit mode.
    bool editModeHasTheKeyboard()
    {
        const QString active = session.activeWindow();
        return active == panelWindow() || active == inspectorWindow();
    }

    // Only on the panel: the inspector shows the selected button's picture as well.
    std::optional<QRect> findOnPanel(const char* color) { return find(color, panelArea()); }

    // Waits until the picture of that colour has its left edge at `left` on the screen.
    bool leftEdgeBecomes(const char* color, int left)
    {
        return waitUntil([&] { return findOnPanel(color).value_or(QRect()).left() == left; }, 5000);
    }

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
};

} // namespace

TEST_F(EditModeEndToEndTest, AHandMadeLayoutIsUndoneRedoneNudgedSavedOnTerminationAndShownAfterARestart)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return editModeHasTheKeyboard(); }, 5000)) << "edit mode takes the keyboard";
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
    // In view mode no inspector shows the picture, so the whole screen will do.
    EXPECT_TRUE(waitUntil([&] { return find(insertingColor).value_or(QRect()).left() == start.left() + 60; }, 5000))
        << "the layout is back after a restart";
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

TEST_F(EditModeEndToEndTest, ControlELeavesEditModeAndTheSwitchFollows)
{
    ASSERT_FALSE(editSwitchIsOn());
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return editModeHasTheKeyboard(); }, 5000)) << "edit mode takes the keyboard";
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
    ASSERT_TRUE(waitUntil([&] { return editModeHasTheKeyboard(); }, 5000)) << "edit mode takes the keyboard";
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

// Leaving edit mode from the inspector's keyboard gives the notes the keyboard back, as the
// switch does; the inspector going away must not leave it with nobody.
TEST_F(EditModeEndToEndTest, ControlEInTheInspectorGivesTheNotesTheKeyboardBack)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return !inspectorWindow().isEmpty(); }, 5000)) << "edit mode shows the inspector";
    session.activate(inspectorWindow());
    ASSERT_TRUE(waitUntil([&] { return session.activeWindow() == inspectorWindow(); }, 5000));

    key("ctrl+e");
    EXPECT_TRUE(waitUntil([&] { return inspectorWindow().isEmpty(); }, 5000)) << "Ctrl+E left edit mode on";
    EXPECT_TRUE(waitUntil([&] { return session.activeWindow() == terminal.window; }, 5000))
        << "the notes did not get the keyboard back";
}

namespace {

// The data folder on a file system that keeps no permissions and refuses to change them, as a USB
// stick or a FUSE mount does.
class ForeignFileSystemEndToEndTest : public EditModeEndToEndTest,
                                      public ::testing::WithParamInterface<MountedFolder::Kind> {
protected:
    void SetUp() override
    {
        mounted.emplace(GetParam(), QFileInfo(panelsFile()).path(), session.filePath("mounts"));
        if (!mounted->isMounted())
            GTEST_SKIP() << "no such file system can be mounted here: " << mounted->failure().toStdString();
        EditModeEndToEndTest::SetUp();
    }

    // Unmounted before the session, whose folder holds it, goes.
    std::optional<MountedFolder> mounted;
};

} // namespace

TEST_P(ForeignFileSystemEndToEndTest, AnEditIsSavedOverTheOldFileOnTermAndShownAfterARestart)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return editModeHasTheKeyboard(); }, 5000)) << "edit mode takes the keyboard";
    const QRect start = findOnPanel(insertingColor).value_or(QRect());
    click(start.center());
    key("shift+Right");
    ASSERT_TRUE(leftEdgeBecomes(insertingColor, start.left() + 10)) << "the tile was not nudged";

    QMap<QString, double> left;
    for (const PanelButton& button : buttonsAfterTermination())
        left.insert(button.label, button.x);
    EXPECT_EQ(left.value("A"), 30) << program->readAllStandardError().toStdString();
    EXPECT_EQ(left.value("B"), 200);

    session.start(QStringLiteral(VANTREL_PROGRAM), {});
    EXPECT_TRUE(waitUntil([&] { return find(insertingColor).value_or(QRect()).left() == start.left() + 10; }, 5000))
        << "the edit is not there after a restart";
}

INSTANTIATE_TEST_SUITE_P(FileSystems, ForeignFileSystemEndToEndTest,
                         ::testing::Values(MountedFolder::Kind::fat, MountedFolder::Kind::chmodDenied),
                         [](const auto& info) {
                             return std::string(info.param == MountedFolder::Kind::fat ? "Fat" : "ChmodDenied");
                         });
