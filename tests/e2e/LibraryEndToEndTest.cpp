#include "CanvasEndToEndTest.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The template's colour, found on the screen to grab its preview or its card.
constexpr const char* templateColor = "00FF00";

// The real program with one picture button A at (20, 100), 120 x 80, and a Templates folder
// holding one template, "Knee", whose output has "||" inside.
class LibraryEndToEndTest : public CanvasEndToEndTest {
protected:
    LibraryEndToEndTest() { buttons = {{"A", "AAA", 20, insertingColor}}; }

    void writePanels() override
    {
        CanvasEndToEndTest::writePanels();
        const QJsonObject button{{"id", "0B7E3A52-9C7B-4C38-9E6A-4C5B1E7F0A11"},
                                 {"label", "Knee"},
                                 {"output", "Knee || examined"},
                                 {"x", 0},
                                 {"y", 0},
                                 {"width", 80},
                                 {"height", 40},
                                 {"colorHex", QString("#") + templateColor}};
        const QString path = session.filePath("home/.local/share/Vantrel/Templates/Exam.vtp");
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(QJsonObject{{"id", "T"}, {"title", "Exam"}, {"buttons", QJsonArray{button}}}).toJson());
    }

    // Help > "Panel Builder", chosen with the pointer and the menu's keys as a user does; the
    // window is then moved to the top left corner, beside the panel.
    QString openPanelBuilderFromItsMenu()
    {
        click(panelArea().topLeft() + QPoint(18, 10));
        if (!awaitMenu())
            return {};
        // From "File" one step left opens the last menu, "Help", on its first item; the next is
        // "Panel Builder".
        for (const char* keys : {"Left", "Down", "Return"}) {
            key(keys);
            QThread::msleep(150);
        }
        QString window;
        waitUntil(
            [&] {
                window = QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", "^Panel Builder$"}))
                             .section('\n', 0, 0);
                return !window.isEmpty();
            },
            10000);
        if (!window.isEmpty()) {
            session.run("xdotool", {"windowmove", window, "0", "0"});
            QThread::msleep(500);
        }
        return window;
    }

    // Where the canvas point is on the screen, found from button A's picture, which fills the
    // button's frame.
    QPoint onCanvas(const QPoint& point)
    {
        const QPoint aCentre = find(insertingColor).value_or(QRect()).center();
        return aCentre - QPoint(80, 140) + point;
    }

    bool alertShown()
    {
        for (const QString& window :
             QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", "^Vantrel$"}))
                 .split('\n', Qt::SkipEmptyParts)) {
            if (session.run("xprop", {"-id", window, "_NET_WM_WINDOW_TYPE"}).contains("_NET_WM_WINDOW_TYPE_DIALOG"))
                return true;
        }
        return false;
    }

    QList<PanelDefinition> storedPanels()
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(file.readAll());
        return panels.ok() ? panels.value() : QList<PanelDefinition>();
    }
};

} // namespace

TEST_F(LibraryEndToEndTest, InEditModeAPreviewDraggedOntoTheCanvasBecomesAButtonCentredAtTheDropAndIsSavedAtOnce)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return editSwitchIsOn(); }, 5000)) << "edit mode never came on";
    // The inspector floats above every window and would cover the builder on this small screen.
    ASSERT_TRUE(waitUntil([&] { return !inspectorWindow().isEmpty(); }, 5000)) << "edit mode shows the inspector";
    session.activate(inspectorWindow());
    key("ctrl+i");
    ASSERT_TRUE(waitUntil([&] { return inspectorWindow().isEmpty(); }, 5000)) << "Ctrl+I did not hide the inspector";
    // Found while button A is whole: the builder is kept above the panel and may cover part of it.
    const QPoint to = onCanvas(QPoint(153, 297));
    ASSERT_FALSE(openPanelBuilderFromItsMenu().isEmpty()) << "no \"Panel Builder\" window";
    std::optional<QRect> preview;
    ASSERT_TRUE(waitUntil([&] { return bool(preview = find(templateColor)); }, 10000)) << "no preview on screen";

    const QPoint from = preview->center();
    drag(from, to - from);

    QList<PanelDefinition> stored;
    ASSERT_TRUE(waitUntil(
        [&] {
            stored = storedPanels();
            return !stored.isEmpty() && stored[0].buttons.size() == 2;
        },
        5000))
        << "the panels file never held the dropped button";
    const PanelButton made = stored[0].buttons[1];
    EXPECT_EQ(made.label, "Knee");
    EXPECT_EQ(made.output, "Knee || examined");
    // Standard size, centred on (153, 297) and snapped to the 10-point grid.
    EXPECT_EQ(QRectF(made.x, made.y, made.width, made.height), QRectF(120, 280, 60, 30));
}

TEST_F(LibraryEndToEndTest, OutsideEditModeThePlusOfATemplateCardAsksForEditModeAndAddsNothing)
{
    const QString builder = openPanelBuilderFromItsMenu();
    ASSERT_FALSE(builder.isEmpty()) << "no \"Panel Builder\" window";
    // Kept above the floating panel: stacked with it as its transient, in its layer.
    const QByteArray transientFor = session.run("xprop", {"-id", builder, "WM_TRANSIENT_FOR"});
    EXPECT_TRUE(transientFor.contains(QByteArray::number(panelWindow().toULongLong(), 16))) << transientFor.toStdString();
    EXPECT_TRUE(session.run("xprop", {"-id", builder, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE"));
    ASSERT_TRUE(waitUntil([&] { return bool(find(templateColor)); }, 10000)) << "no preview on screen";

    // The chosen segment, "Button Mode", is filled with the accent colour; "Template Mode" is
    // the segment on its left.
    const std::optional<QRect> buttonMode = find(accentColor, QRect(220, 0, 600, 60));
    ASSERT_TRUE(buttonMode) << "no mode picker in the toolbar";
    click(QPoint(buttonMode->left() - 20, buttonMode->center().y()));
    std::optional<QRect> card;
    ASSERT_TRUE(waitUntil([&] { return bool(card = find(templateColor)); }, 5000));
    click(QPoint(card->right() + 8 + 16, card->center().y()));

    EXPECT_TRUE(waitUntil([&] { return alertShown(); }, 5000)) << "no alert came up";
    key("Return");
    EXPECT_TRUE(waitUntil([&] { return !alertShown(); }, 5000));
    const QList<PanelDefinition> stored = storedPanels();
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].buttons.size(), 1) << "nothing was added";
}

// Opening the FIFO waits for a writer that never comes, /dev/zero never ends and the 1 GB file
// would be read whole: none of them may freeze the program when the builder reads the folder.
TEST_F(LibraryEndToEndTest, PipesDevicesAndHugeFilesInTheTemplatesFolderAreSkippedAndClicksStillType)
{
    const QDir templates(session.filePath("home/.local/share/Vantrel/Templates"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(templates.filePath("Pipe.vtp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link("/dev/zero", templates.filePath("Zeroes.vtp")));
    QFile huge(templates.filePath("Huge.vtp"));
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(qint64(1) << 30));
    huge.close();
    // Found while button A is whole: the builder comes up over the panel.
    const QPoint a = middleOf(insertingColor);

    const QString builder = openPanelBuilderFromItsMenu();
    ASSERT_FALSE(builder.isEmpty()) << "no \"Panel Builder\" window";
    ASSERT_TRUE(waitUntil([&] { return bool(find(templateColor)); }, 10000)) << "the good template never showed";
    QByteArray said;
    EXPECT_TRUE(waitUntil(
        [&] {
            said += program->readAllStandardError();
            return said.count("a template is skipped") == 3 && said.contains("Pipe.vtp") && said.contains("Zeroes.vtp")
                   && said.contains("Huge.vtp");
        },
        5000))
        << said.toStdString();

    // Made small and put in the corner away from A, so that the click reaches the panel.
    session.run("xdotool", {"windowsize", builder, "200", "150"});
    session.run("xdotool", {"windowmove", builder, a.x() < 512 ? "800" : "0", a.y() < 384 ? "600" : "0"});
    QThread::msleep(500);
    click(a);
    EXPECT_EQ(received("AAA"), QByteArray("AAA"));
}
