#include "PanelScreen.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include <QDate>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// The two buttons show pictures of one plain colour each, so they can be found on the screen.
const QString insertingColor = QStringLiteral("FF00FF");
const QString emptyColor = QStringLiteral("00FFFF");

class CanvasEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        ASSERT_TRUE(screen.writePanel(
            {screen.pictureButton("BP", "BP {{date:yyyy}}{{tab}}ok{{enter}}", 20, insertingColor),
             screen.pictureButton("Empty", "", 200, emptyColor)}));
        terminal = session.startTerminal("notes");
        session.activate(terminal.window);
        session.start(QStringLiteral(VANTREL_PROGRAM), {});
        ASSERT_TRUE(waitUntil([this] { return find(insertingColor) && find(emptyColor); }, 20000))
            << "the panel with its two buttons never showed";
        // The panel came up in front; the notes are where the user was writing.
        session.activate(terminal.window);
    }

    std::optional<QPoint> find(const QString& color) { return screen.find(color); }

    void click(const QPoint& point, int times = 1) { screen.click(point, times); }

    // Waits until at least `expected` arrived, then a little longer for anything unexpected.
    QByteArray received(const QByteArray& expected)
    {
        waitUntil([&] { return terminal.received().size() >= expected.size(); }, 10000);
        QThread::msleep(700);
        return terminal.received();
    }

    X11Session session;
    PanelScreen screen{session};
    X11Session::Terminal terminal;
};

} // namespace

TEST_F(CanvasEndToEndTest, AClickTypesTheButtonsTextIntoTheNotesAndLeavesThemInFront)
{
    const QByteArray expected = "BP " + QByteArray::number(QDate::currentDate().year()) + "\tok\n";
    click(*find(insertingColor));
    EXPECT_EQ(received(expected), expected);
    EXPECT_EQ(session.activeWindow(), terminal.window);

    // Two clicks 0.15 s apart: the second is inside the guard.
    QThread::msleep(500);
    click(*find(insertingColor), 2);
    EXPECT_EQ(received(expected + expected), expected + expected);
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(CanvasEndToEndTest, AButtonWithAnEmptyOutputInsertsNothing)
{
    click(*find(emptyColor));
    QThread::msleep(1000);
    EXPECT_EQ(terminal.received(), QByteArray());
    EXPECT_EQ(session.activeWindow(), terminal.window);
}
