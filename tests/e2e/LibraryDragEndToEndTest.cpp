/*
 * Drags a template's preview from the builder window onto the canvas with real pointer events and
 * checks what the program saved. The set-up writes a panels file with one empty panel and a
 * template file, then starts the helper application on them and waits for its first line of
 * output. The test finds the preview on the screen by its colour, drags it with xdotool and polls
 * the panels file until the new button is there. Test and application are separate processes, so
 * results are read from the screen and from disk.
 */
#include "X11Session.h"

#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>
#include <QThread>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The template's colour, found on the screen to grab its preview.
constexpr const char* previewColor = "FF00FF";

class LibraryDragEndToEndTest : public ::testing::Test {
protected:
    // Both files must be written before the application starts, because it loads its panels as it
    // comes up. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        write("home/.local/share/Vantrel/panels.json",
              QJsonDocument(QJsonArray{QJsonObject{{"id", "e2e-panel"}, {"title", "Clinic"}, {"kind", "standard"},
                                                   {"buttons", QJsonArray()}}})
                  .toJson());
        const QJsonObject button{{"id", "0B7E3A52-9C7B-4C38-9E6A-4C5B1E7F0A11"},
                                 {"label", "Knee"},
                                 {"output", "Knee || examined"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"width", 80},
                                 {"height", 40},
                                 {"colorHex", QString("#") + previewColor}};
        write("home/.local/share/Vantrel/Templates/Exam.vtp",
              QJsonDocument(QJsonObject{{"id", "T"}, {"title", "Exam"}, {"buttons", QJsonArray{button}}}).toJson());
        QProcess& app = session.start(QStringLiteral(VANTREL_LIBRARY_DRAG_APP), {});
        // The application prints its line after showing both windows, so a readable line means
        // there is something to search for on the screen.
        ASSERT_TRUE(waitUntil([&] { return app.canReadLine(); }, 20000)) << "the windows never came up";
    }

    // ASSERT_TRUE works only in a void function, and a failure leaves this helper alone: SetUp
    // goes on after it.
    void write(const QString& name, const QByteArray& bytes)
    {
        const QString path = session.filePath(name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // The probe's answer counts only as four numbers, taken as x, y, width and height. Other
    // output gives no rectangle, which lets callers poll until the colour appears.
    std::optional<QRect> find(const char* color)
    {
        const QStringList found =
            QString::fromLatin1(session.run(QStringLiteral(VANTREL_SCREEN_PROBE), {"find", QLatin1String(color)}))
                .split(' ', Qt::SkipEmptyParts);
        if (found.size() != 4)
            return std::nullopt;
        return QRect(found[0].toInt(), found[1].toInt(), found[2].toInt(), found[3].toInt());
    }

    // Only the first matching window id is kept; the result is empty when no window matches.
    QString canvasWindow()
    {
        return QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", "^Canvas$"}))
            .section('\n', 0, 0);
    }

    // A file that can't be opened or decoded reads as no panels, so a poll that meets one simply
    // tries again.
    QList<PanelDefinition> storedPanels()
    {
        QFile file(session.filePath("home/.local/share/Vantrel/panels.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(file.readAll());
        return panels.ok() ? panels.value() : QList<PanelDefinition>();
    }

    // A drag with the button held as a hand does it: down, a few steps towards the window,
    // the last one placed from the window's own corner (the position the window manager reports
    // leaves out its title bar), up.
    void drag(const QPoint& from, const QString& window, const QPoint& to)
    {
        session.run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
        for (int step = 1; step <= 8; ++step) {
            // Multiplying before dividing makes step 8 land exactly on `to`. The path takes `to`
            // as a screen position, near enough because the canvas stands at the screen's corner;
            // the move after the loop then places it within the window.
            const QPoint at = from + (to - from) * step / 8;
            session.run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
            QThread::msleep(80);
        }
        session.run("xdotool", {"mousemove", "--window", window, QString::number(to.x()), QString::number(to.y())});
        // Gives the window under the pointer time to take in the last position before the button
        // is released there.
        QThread::msleep(200);
        session.run("xdotool", {"mouseup", "1"});
    }

    X11Session session;
};

} // namespace

TEST_F(LibraryDragEndToEndTest, APreviewDraggedOntoTheCanvasBecomesAButtonCentredAtTheDropAndIsSavedAtOnce)
{
    std::optional<QRect> preview;
    ASSERT_TRUE(waitUntil([&] { return bool(preview = find(previewColor)); }, 10000)) << "no preview on screen";
    drag(preview->center(), canvasWindow(), QPoint(153, 207));

    QList<PanelDefinition> stored;
    ASSERT_TRUE(waitUntil(
        [&] {
            stored = storedPanels();
            // The panel starts without buttons, so a single one can only be the dropped one.
            return !stored.isEmpty() && stored[0].buttons.size() == 1;
        },
        5000))
        << "the panels file never held the dropped button";
    // A 60 x 30 button centred on (153, 207) has its corner at (123, 192), which the grid brings
    // to (120, 190). The template's own 80 x 40 is not kept.
    const PanelButton made = stored[0].buttons[0];
    EXPECT_EQ(made.label, "Knee");
    EXPECT_EQ(made.output, "Knee || examined");
    // Standard size, centred on (153, 207) and snapped to the 10-point grid.
    EXPECT_EQ(QRectF(made.x, made.y, made.width, made.height), QRectF(120, 190, 60, 30));
}
