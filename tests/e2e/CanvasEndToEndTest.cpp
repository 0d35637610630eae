#include "WaitUntil.h"
#include "X11Session.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// The buttons show pictures of one plain colour each, so they can be found on the screen: a
// picture is drawn as it is, while a coloured background blends with the panel behind it.
constexpr const char* insertingColor = "FF00FF";
constexpr const char* emptyColor = "00FFFF";
constexpr const char* secondColor = "FFFF00";

struct ShownButton {
    QString label;
    QString output;
    double x;
    const char* color;
};

class CanvasEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        writePanels();
        writeDefaults();
        terminal = session.startTerminal("notes");
        session.activate(terminal.window);
        session.start(QStringLiteral(VANTREL_PROGRAM), {});
        ASSERT_TRUE(waitUntil(
            [this] {
                return std::all_of(buttons.begin(), buttons.end(),
                                   [this](const ShownButton& button) { return bool(find(button.color)); });
            },
            20000))
            << "the panel with its buttons never showed";
        // The panel came up in front; the notes are where the user was writing.
        session.activate(terminal.window);
    }

    void writePanels()
    {
        const QString data = session.filePath("home/.local/share/Vantrel");
        QDir().mkpath(data);
        QJsonArray shown;
        for (const ShownButton& button : buttons) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(QLatin1Char('#') + QLatin1String(button.color)));
            const QString path = QDir(data).filePath(QLatin1String(button.color) + QStringLiteral(".png"));
            image.save(path);
            shown.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                     {"label", button.label},
                                     {"output", button.output},
                                     {"x", button.x},
                                     {"y", 100},
                                     {"width", 120},
                                     {"height", 80},
                                     {"imagePath", path},
                                     {"colorHex", "#3B82F6"}});
        }
        const QJsonObject panel{{"id", "e2e-panel"}, {"title", "Clinic"}, {"kind", "standard"}, {"buttons", shown}};
        QFile file(QDir(data).filePath("panels.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonArray{panel}).toJson());
    }

    void writeDefaults()
    {
        if (defaults.isEmpty())
            return;
        const QString config = session.filePath("home/.config/Vantrel");
        QDir().mkpath(config);
        QFile file(QDir(config).filePath("defaults.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(defaults).toJson());
    }

    // The pixels of that colour on the screen.
    std::optional<QRect> find(const char* color)
    {
        const QStringList found = QString::fromLatin1(
                                      session.run(QStringLiteral(VANTREL_SCREEN_PROBE), {"find", QLatin1String(color)}))
                                      .split(' ', Qt::SkipEmptyParts);
        if (found.size() != 4)
            return std::nullopt;
        return QRect(found[0].toInt(), found[1].toInt(), found[2].toInt(), found[3].toInt());
    }

    QPoint middleOf(const char* color) { return find(color).value_or(QRect()).center(); }

    void click(const QPoint& point, int times = 1, const char* button = "1")
    {
        session.run("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click",
                                "--repeat", QString::number(times), "--delay", "150", button});
    }

    void rightClick(const QPoint& point)
    {
        click(point, 1, "3");
        // Time for the menu or sheet to come up.
        QThread::msleep(700);
    }

    // Waits until at least `expected` arrived, then a little longer for anything unexpected.
    QByteArray received(const QByteArray& expected)
    {
        waitUntil([&] { return terminal.received().size() >= expected.size(); }, 10000);
        QThread::msleep(700);
        return terminal.received();
    }

    // What the panel shows and the settings stored before the program starts; the fixtures of
    // other cases set their own in their constructors.
    QList<ShownButton> buttons{{"BP", "BP {{date:yyyy}}{{tab}}ok{{enter}}", 20, insertingColor},
                               {"Empty", "", 200, emptyColor}};
    QJsonObject defaults;
    X11Session session;
    X11Session::Terminal terminal;
};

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
        rightClick(c.at);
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
    rightClick(lowInA());
    ASSERT_TRUE(waitUntil(sheetShown, 10000)) << "no sheet";
    session.run("xdotool", {"key", "Escape"});
    ASSERT_TRUE(waitUntil([&] { return !sheetShown(); }, 10000)) << "the sheet stayed open";
    // Where the keyboard goes once the sheet is gone is not this test's concern.
    session.activate(terminal.window);
    click(middleOf(secondColor));
    EXPECT_EQ(received("BBB"), QByteArray("BBB"));
}
