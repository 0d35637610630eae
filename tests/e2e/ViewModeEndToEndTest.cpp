#include "CanvasEndToEndTest.h"
#include "WaitUntil.h"

#include <QDate>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// Two buttons side by side that type their own texts: "AAA" on the right, "BBB" on the left.
class SecondaryClickEndToEndTest : public CanvasEndToEndTest {
protected:
    SecondaryClickEndToEndTest() { buttons = {{"A", "AAA", 200, insertingColor}, {"B", "BBB", 20, secondColor}}; }

    // Near the lower left corner of A: its menu opens below the buttons and leaves B uncovered.
    QPoint lowInA()
    {
        const QRect a = find(insertingColor).value_or(QRect());
        return {a.left() + 5, a.bottom() - 5};
    }
};

class SimpleModeEndToEndTest : public SecondaryClickEndToEndTest {
protected:
    SimpleModeEndToEndTest()
    {
        defaults = {{"settings.simpleMode", QJsonObject{{"type", "boolean"}, {"value", true}}}};
    }
};

// A panel whose title a colleague's file made 50 MB long.
class LongTitleEndToEndTest : public CanvasEndToEndTest {
protected:
    LongTitleEndToEndTest() { title = QString("Clinic ").repeated(50 * 1024 * 1024 / 7); }
};

} // namespace

TEST_F(CanvasEndToEndTest, AClickTypesTheButtonsTextIntoTheNotesAndLeavesThemInFront)
{
    const QByteArray expected = "BP " + QByteArray::number(QDate::currentDate().year()) + "\tok\n";
    click(middleOf(insertingColor));
    EXPECT_EQ(received(expected), expected);
    EXPECT_EQ(session.activeWindow(), terminal.window);

    // Two clicks 0.15 s apart: the second is inside the guard.
    QThread::msleep(500);
    click(middleOf(insertingColor), 2);
    EXPECT_EQ(received(expected + expected), expected + expected);
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(CanvasEndToEndTest, AButtonWithAnEmptyOutputInsertsNothing)
{
    click(middleOf(emptyColor));
    QThread::msleep(1000);
    EXPECT_EQ(terminal.received(), QByteArray());
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(SecondaryClickEndToEndTest, AfterClosingAMenuByClickingAButtonTheNextClickTypesThatButtonsText)
{
    const QPoint b = middleOf(secondColor);
    const struct {
        const char* menu;
        QPoint at;
    } cases[] = {{"A's menu", lowInA()}, {"the canvas menu", b + QPoint(0, 200)}};
    QByteArray expected;
    for (const auto& c : cases) {
        ASSERT_TRUE(rightClickForMenu(c.at)) << c.menu << " never showed";
        // This click only closes the menu.
        click(b);
        QThread::msleep(500);
        click(b);
        expected += "BBB";
        EXPECT_EQ(received(expected), expected) << c.menu;
    }
}

TEST_F(SimpleModeEndToEndTest, TheFirstClickAfterTheSheetClosedTypesTheButtonsText)
{
    const auto sheetShown = [this] {
        return !session.run("xdotool", {"search", "--onlyvisible", "--name", "^Edit Button$"}).isEmpty();
    };
    click(lowInA(), 1, "3");
    ASSERT_TRUE(waitUntil(sheetShown, 10000)) << "no sheet";
    session.run("xdotool", {"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !sheetShown(); }, 10000)) << "the sheet stayed open";
    // Nothing is active once the sheet is gone; the click still finds the notes.
    click(middleOf(secondColor));
    EXPECT_EQ(received("BBB"), QByteArray("BBB"));
}

// The panel comes up (the fixture waits for its buttons), a click types, and the termination
// request is heard at once.
TEST_F(LongTitleEndToEndTest, TheProgramStartsTypesAndEndsOnTerm)
{
    click(middleOf(insertingColor));
    const QByteArray expected = "BP " + QByteArray::number(QDate::currentDate().year()) + "\tok\n";
    EXPECT_EQ(received(expected), expected);

    ::kill(pid_t(program->processId()), SIGTERM);
    const bool ended = program->waitForFinished(5000);
    if (!ended)
        program->kill();
    EXPECT_TRUE(ended) << "the program went on after the termination request";
}
