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

namespace {

// The two buttons show pictures of one plain colour each, so they can be found on the screen:
// a picture is drawn as it is, while a coloured background blends with the panel behind it.
constexpr const char* insertingColor = "FF00FF";
constexpr const char* emptyColor = "00FFFF";

QJsonObject imageButton(const QString& label, const QString& output, double x, const QString& imagePath)
{
    return QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                       {"label", label},
                       {"output", output},
                       {"x", x},
                       {"y", 100},
                       {"width", 120},
                       {"height", 80},
                       {"imagePath", imagePath},
                       {"colorHex", "#3B82F6"}};
}

class CanvasEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        writePanels();
        terminal = session.startTerminal("notes");
        session.activate(terminal.window);
        session.start(QStringLiteral(VANTREL_PROGRAM), {});
        ASSERT_TRUE(waitUntil([this] { return find(insertingColor) && find(emptyColor); }, 20000))
            << "the panel with its two buttons never showed";
        // The panel came up in front; the notes are where the user was writing.
        session.activate(terminal.window);
    }

    void writePanels()
    {
        const QString data = session.filePath("home/.local/share/Vantrel");
        QDir().mkpath(data);
        const auto picture = [&](const QString& name, const char* color) {
            QImage image(60, 40, QImage::Format_RGB32);
            image.fill(QColor(QLatin1Char('#') + QLatin1String(color)));
            const QString path = QDir(data).filePath(name);
            image.save(path);
            return path;
        };
        const QJsonObject panel{
            {"id", "e2e-panel"},
            {"title", "Clinic"},
            {"kind", "standard"},
            {"buttons", QJsonArray{imageButton("BP", "BP {{date:yyyy}}{{tab}}ok{{enter}}", 20,
                                               picture("bp.png", insertingColor)),
                                   imageButton("Empty", "", 200, picture("empty.png", emptyColor))}}};
        QFile file(QDir(data).filePath("panels.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonArray{panel}).toJson());
    }

    // The middle of the pixels of that colour on the screen.
    std::optional<QPoint> find(const char* color)
    {
        const QStringList found = QString::fromLatin1(
                                      session.run(QStringLiteral(VANTREL_SCREEN_PROBE), {"find", QLatin1String(color)}))
                                      .split(' ', Qt::SkipEmptyParts);
        if (found.size() != 4)
            return std::nullopt;
        return QRect(found[0].toInt(), found[1].toInt(), found[2].toInt(), found[3].toInt()).center();
    }

    void click(const QPoint& point, int times = 1)
    {
        session.run("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click",
                                "--repeat", QString::number(times), "--delay", "150", "1"});
    }

    // Waits until at least `expected` arrived, then a little longer for anything unexpected.
    QByteArray received(const QByteArray& expected)
    {
        waitUntil([&] { return terminal.received().size() >= expected.size(); }, 10000);
        QThread::msleep(700);
        return terminal.received();
    }

    X11Session session;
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
