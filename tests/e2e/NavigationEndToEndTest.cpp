/*
 * Works the bar of panel pills in the real program with a real pointer: switching panels by click,
 * reordering them by drag, and importing a panel file dropped from another program. Each fixture
 * writes the panels file, giving every picture button a plain colour of its own, so that a test
 * can tell from the screen which panel is showing. Outcomes are read from three places: colours on
 * the screen, panel ids in the saved file and the text that reaches the terminal. Because the
 * program works in its own process, the tests poll for these instead of expecting them at once.
 */
#include "CanvasEndToEndTest.h"

#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The outline of the selected panel's pill is drawn in the panel's accent colour.
constexpr const char* pillAccentColor = "00C800";
// Handed to the drag source program as its colour, then searched for on the screen to find where
// to grab.
constexpr const char* dragSourceColor = "0000C8";
// Pills are of one width, 5 points apart.
constexpr int pillGap = 5;
// The success toast's colour, which its card shades a little from top to bottom.
const QColor successColor(0x34, 0xC7, 0x59);

// The picture is saved under its colour's name, so buttons sharing a folder need different colours
// or they would overwrite each other's file. The 60 x 40 image has the same 3:2 shape as the 120 x
// 80 frame.
QJsonObject pictureButton(const QString& folder, const QString& label, const QString& output, const char* color)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(QLatin1Char('#') + QLatin1String(color)));
    const QString path = QDir(folder).filePath(QLatin1String(color) + QStringLiteral(".png"));
    image.save(path);
    return QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                       {"label", label},
                       {"output", output},
                       {"x", 20},
                       {"y", 100},
                       {"width", 120},
                       {"height", 80},
                       {"imagePath", path},
                       {"colorHex", "#3B82F6"}};
}

// The first panel, selected at start, with a picture button typing "AAA"; a terminal of notes
// has the keyboard.
class NavigationEndToEndTest : public CanvasEndToEndTest {
protected:
    NavigationEndToEndTest() { buttons = {{"A", "AAA", 20, insertingColor}}; }

    // The first panel comes first in the file, and whatever morePanels() returns follows it in
    // order. Derived fixtures change the set of panels by overriding that method alone.
    void writePanels() override
    {
        const QString data = QFileInfo(panelsFile()).path();
        QDir().mkpath(data);
        QJsonArray panels{QJsonObject{{"id", "first"},
                                      {"title", "History"},
                                      {"accentHex", QString("#") + pillAccentColor},
                                      {"buttons", QJsonArray{pictureButton(data, "A", "AAA", insertingColor)}}}};
        for (const QJsonObject& panel : morePanels(data))
            panels.append(panel);
        QFile file(panelsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(panels).toJson());
    }

    virtual QList<QJsonObject> morePanels(const QString& data)
    {
        return {QJsonObject{{"id", "second"},
                            {"title", "Plan"},
                            {"buttons", QJsonArray{pictureButton(data, "B", "BBB", secondColor)}}}};
    }

    // The first pill, found by its outline.
    QRect firstPill()
    {
        // EXPECT is used because ASSERT can't stand in a function that returns a value. When the
        // pill never shows, the caller goes on with a null rectangle and the test is already
        // marked as failed.
        std::optional<QRect> pill;
        EXPECT_TRUE(waitUntil([&] { return bool(pill = find(pillAccentColor)); }, 5000)) << "no selected pill on screen";
        return pill.value_or(QRect());
    }

    // Counts the pixels of a fresh screenshot that lie near the toast's colour, since its shading
    // rules out an exact match. The differences of the three channels are added: (64, 192, 96)
    // against (52, 199, 89) gives 12 + 7 + 7 = 26 and counts, while a pixel 10 off in each channel
    // gives 30 and does not.
    int successPixels()
    {
        const QString shot = session.filePath("screen.png");
        session.run(QStringLiteral(VANTREL_SCREEN_PROBE), {"save", shot});
        const QImage screen(shot);
        int count = 0;
        for (int y = 0; y < screen.height(); ++y) {
            for (int x = 0; x < screen.width(); ++x) {
                const QColor pixel = screen.pixelColor(x, y);
                if (std::abs(pixel.red() - successColor.red()) + std::abs(pixel.green() - successColor.green()) +
                        std::abs(pixel.blue() - successColor.blue()) <
                    30)
                    ++count;
            }
        }
        return count;
    }

    // The ids in file order, which is what the reordering test compares. A file that can't be read
    // or parsed gives an empty list, so polling goes on.
    QStringList storedIDs()
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList ids;
        for (const QJsonValue& panel : QJsonDocument::fromJson(file.readAll()).array())
            ids << panel["id"].toString();
        return ids;
    }

    // The button held down all the way, in small steps as a hand moves.
    void drag(const QPoint& from, const QPoint& to)
    {
        session.run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
        for (int step = 1; step <= 10; ++step) {
            const QPoint at = from + (to - from) * step / 10;
            session.run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(80);
        }
        // The loop has already reached `to`; two more pixels give the target one further motion to
        // answer, and the pause time to do so, before the release.
        session.run("xdotool", {"mousemove", QString::number(to.x() + 2), QString::number(to.y())});
        QThread::msleep(300);
        session.run("xdotool", {"mouseup", "1"});
    }
};

class PanelFileDropEndToEndTest : public NavigationEndToEndTest {
protected:
    // Leaves the first panel alone in the bar, so the tests can count on one panel before the
    // import.
    QList<QJsonObject> morePanels(const QString&) override { return {}; }

    // A colleague's panel file with a picture button typing "BBB".
    QString colleaguesFile()
    {
        const QString folder = session.filePath("shared");
        QDir().mkpath(folder);
        const QJsonObject panel{{"id", "from-a-colleague"},
                                {"title", "Knee"},
                                {"buttons", QJsonArray{pictureButton(folder, "B", "BBB", secondColor)}}};
        const QString path = QDir(folder).filePath("Knee.vtp");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(panel).toJson());
        return path;
    }

    // A file of as many panels as a large collection holds (60 MB), for dropping.
    QString largeFile(int panels)
    {
        // The buttons are built once and shared by all the panels; only the panel ids differ.
        QJsonArray buttons;
        for (int index = 0; index < 12; ++index) {
            buttons.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                       {"label", QStringLiteral("Finding %1").arg(index)},
                                       {"output", QStringLiteral("A sentence of the report, %1. ").arg(index).repeated(4)},
                                       {"x", 10 * index},
                                       {"y", 20},
                                       {"width", 120},
                                       {"height", 80}});
        }
        // One panel's compact JSON without its opening brace. The loop below puts a new beginning
        // before it, so panel 0 starts {"id":"large-0", and panel 1 starts ,{"id":"large-1", with
        // the same remainder after each. The array is thus written piece by piece, without
        // building 20000 panels in memory.
        const QByteArray rest = QJsonDocument(QJsonObject{{"title", "Large"}, {"buttons", buttons}})
                                    .toJson(QJsonDocument::Compact)
                                    .mid(1);
        const QString path = session.filePath("Large.vtp");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[");
        for (int index = 0; index < panels; ++index)
            file.write((index ? ",{\"id\":\"large-" : "{\"id\":\"large-") + QByteArray::number(index) + "\"," + rest);
        file.write("]");
        return path;
    }

    QByteArray panelsFileContent()
    {
        QFile file(panelsFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(NavigationEndToEndTest, AClickOnTheSecondPillSwitchesTheCanvasAndItsButtonTypesIntoTheNotes)
{
    const QRect first = firstPill();
    // right() is the last pixel inside the pill, hence the + 1. With a first pill 80 wide starting
    // at 100, right() is 179 and the click lands at 180 + 5 + 40 = 225, the middle of a second
    // pill spanning 185 to 264.
    click(QPoint(first.right() + 1 + pillGap + first.width() / 2, first.center().y()));
    ASSERT_TRUE(waitUntil([&] { return bool(find(secondColor)); }, 5000)) << "the second panel never showed";
    EXPECT_FALSE(find(insertingColor));

    click(middleOf(secondColor));
    EXPECT_EQ(received("BBB"), "BBB");
    // The notes must still be the active window after both clicks on the panel.
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(NavigationEndToEndTest, InEditModeASecondPillDraggedOntoTheFirstMovesItsPanelFirst)
{
    // Measured before edit mode comes on; the same rectangle serves for the drag and for the final
    // check that the pill has moved right.
    const QRect first = firstPill();
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return editSwitchIsOn(); }, 5000)) << "edit mode never came";
    drag(QPoint(first.right() + 1 + pillGap + first.width() / 2, first.center().y()), first.center());
    EXPECT_TRUE(waitUntil([&] { return storedIDs() == QStringList({"second", "first"}); }, 5000))
        << storedIDs().join(' ').toStdString();
    // The selected panel keeps its pill, now second (the inspector's swatch shows its accent too).
    EXPECT_TRUE(waitUntil([&] { return find(pillAccentColor, panelArea()).value_or(QRect()).left() > first.right(); }, 3000));
}

// The file is read away from the main thread, so the request is heard at once; what it leaves
// is the panels file as it was, or with the whole import.
TEST_F(PanelFileDropEndToEndTest, TerminationWhileALargeDropIsReadEndsTheProgramAtOnce)
{
    constexpr int panels = 20000;
    const QString path = largeFile(panels);
    const QByteArray before = panelsFileContent();
    QProcess& source = session.start(QStringLiteral(VANTREL_FILE_DRAG_SOURCE), {dragSourceColor, path});
    ASSERT_TRUE(waitUntil([&] { return source.canReadLine(); }, 10000)) << "the drag source never showed";
    // Takes the line that announced the source's window, so that the next readable line can only
    // be its report of the drop.
    source.readLine();
    std::optional<QRect> grip;
    ASSERT_TRUE(waitUntil([&] { return bool(grip = find(dragSourceColor)); }, 5000));
    drag(grip->center(), firstPill().center());
    ASSERT_TRUE(waitUntil([&] { return source.canReadLine(); }, 10000)) << "the drop was never taken";
    ASSERT_EQ(source.readLine().trimmed(), "dropped");

    ::kill(pid_t(program->processId()), SIGTERM);
    // Two seconds is the limit being tested. After a miss the test still waits up to a minute
    // more, so that the program can finish before its panels file is read.
    const bool ended = program->waitForFinished(2000);
    if (!ended)
        program->waitForFinished(60000);
    EXPECT_TRUE(ended) << "the program went on after the termination request";
    const QByteArray after = panelsFileContent();
    // Both outcomes are accepted, as the signal may arrive before or after the import is saved. A
    // changed file must hold the first panel and all 20000 dropped ones, 20001 in total.
    if (after != before) {
        EXPECT_EQ(QJsonDocument::fromJson(after).array().size(), 1 + panels) << "the panels file holds a part of the import";
    }
}

TEST_F(PanelFileDropEndToEndTest, APanelFileDraggedOntoTheBarIsImportedSelectedAndTypes)
{
    QProcess& source = session.start(QStringLiteral(VANTREL_FILE_DRAG_SOURCE), {dragSourceColor, colleaguesFile()});
    ASSERT_TRUE(waitUntil([&] { return source.canReadLine(); }, 10000)) << "the drag source never showed";
    std::optional<QRect> grip;
    ASSERT_TRUE(waitUntil([&] { return bool(grip = find(dragSourceColor)); }, 5000));
    const QPoint to = firstPill().center();
    // Taken before the drop, because other things on the screen may come close to the toast's
    // green; only a growth of more than 500 pixels counts as the toast.
    const int before = successPixels();
    drag(grip->center(), to);

    ASSERT_TRUE(waitUntil([&] { return storedIDs().size() == 2; }, 5000)) << "the dropped panel was never saved";
    EXPECT_TRUE(waitUntil([&] { return successPixels() > before + 500; }, 3000)) << "no success toast showed";
    ASSERT_TRUE(waitUntil([&] { return bool(find(secondColor)); }, 5000)) << "the imported panel is not shown";

    // Gives the keyboard back to the notes, whatever the drag source's window did to the focus, so
    // that the button's text has somewhere to arrive.
    session.activate(terminal.window);
    click(middleOf(secondColor));
    EXPECT_EQ(received("BBB"), "BBB");
}
