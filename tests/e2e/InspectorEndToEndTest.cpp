#include "CanvasEndToEndTest.h"

#include "WaitUntil.h"

#include "interactive/InteractiveFindingsViewModel.h"
#include "model/document/PanelListCodec.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPalette>
#include <QThread>

namespace {

// The accent of the panel the program starts with, and the one a new interactive panel gets:
// the inspector's accent swatch shows the selected panel's, so it tells where the inspector's
// rows are.
constexpr const char* clinicAccent = "12AB34";
constexpr const char* interactiveAccent = "7F77DD";

// The panel section's rows and the "Findings" box below them, from the swatch's top left
// corner, and the finding form's fields from its window's corner, as the program lays them out.
const QPoint newInteractivePanelFromSwatch(39, 133);
const QPoint addMenuFromSwatch(129, 436);
const QPoint addFindingFromAddMenu(32, 22);
const QPoint testNameInForm(275, 96);
const QPoint saveInForm(493, 22);
// "L" stands this far left of the chosen "—" of a side answer.
constexpr int leftFromNone = 36;
// The title bar, the menu bar and the two rows of the navigation list.
constexpr int navigationHeight = 80;

// The real program starting on a panel of phrases, with the terminal of notes as the place
// where text goes.
class InspectorEndToEndTest : public CanvasEndToEndTest {
protected:
    void writePanels() override
    {
        CanvasEndToEndTest::writePanels();
        QFile file(panelsFile());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        QJsonArray panels = QJsonDocument::fromJson(file.readAll()).array();
        file.close();
        QJsonObject panel = panels[0].toObject();
        panel["accentHex"] = QStringLiteral("#") + clinicAccent;
        panels[0] = panel;
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(panels).toJson());
    }

    // The accent colour, which outlines a chosen answer and fills "Review" and "Insert".
    std::optional<QRect> accentPixels(const QRect& area)
    {
        return find(qPrintable(QGuiApplication::palette().color(QPalette::Highlight).name().mid(1).toUpper()), area);
    }

    // The panel window on the screen, below its navigation, whose selected pill has the accent too.
    QRect belowNavigation()
    {
        const QString geometry =
            QString::fromLatin1(session.run("xdotool", {"getwindowgeometry", "--shell", panelWindow()}));
        auto value = [&geometry](const char* key) {
            return geometry.section(QString(key) + "=", 1).section('\n', 0, 0).toInt();
        };
        const QRect window(value("X"), value("Y"), value("WIDTH"), value("HEIGHT"));
        return window.adjusted(0, navigationHeight, 0, 0);
    }

    // The new panel as the panels file holds it.
    std::optional<PanelDefinition> storedPanel(const QString& title)
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto panels = PanelListCodec::decode(file.readAll());
        if (!panels.ok())
            return std::nullopt;
        for (const PanelDefinition& panel : panels.value()) {
            if (panel.title == title)
                return panel;
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(InspectorEndToEndTest, AnExaminationSheetMadeInTheInspectorIsAnsweredReviewedAndInserted)
{
    flipEditSwitch();
    // The selected pill shows the accent as well; the swatch is the one in the inspector.
    ASSERT_TRUE(waitUntil([&] { return !inspectorWindow().isEmpty() && find(clinicAccent, windowArea(inspectorWindow())); }, 5000))
        << "edit mode shows the inspector";
    QThread::msleep(1000);
    click(find(clinicAccent, windowArea(inspectorWindow()))->topLeft() + newInteractivePanelFromSwatch);
    ASSERT_TRUE(waitUntil([&] { return bool(find(interactiveAccent, windowArea(inspectorWindow()))); }, 5000)) << "no interactive panel was made";

    const QPoint addMenu = find(interactiveAccent, windowArea(inspectorWindow()))->topLeft() + addMenuFromSwatch;
    click(addMenu);
    ASSERT_TRUE(awaitMenu()) << "the add menu did not open";
    click(addMenu + addFindingFromAddMenu);
    QString form;
    ASSERT_TRUE(waitUntil(
        [&] { return !(form = shownWindow("^New Finding$")).isEmpty() && session.activeWindow() == form; }, 10000))
        << "the finding form did not open";
    QThread::msleep(1000);
    clickInWindow(form, testNameInForm);
    session.run("xdotool", {"type", "--delay", "50", "Head turn"});
    clickInWindow(form, saveInForm);
    ASSERT_TRUE(waitUntil([&] { return shownWindow("^New Finding$").isEmpty(); }, 5000)) << "the form stayed open";
    const std::optional<PanelDefinition> made = storedPanel("New Interactive Panel");
    ASSERT_TRUE(made && made->interactiveSpec && made->interactiveSpec->items.size() == 1)
        << "the finding is not in the panels file";
    const InteractivePanelSpec spec = *made->interactiveSpec;
    const InteractiveFinding finding = spec.findings().constFirst();
    EXPECT_EQ(finding.testName, "Head turn");
    EXPECT_TRUE(std::holds_alternative<InteractiveFindingInput::SideSelect>(finding.input.answer));

    // The "Edit mode enabled" toast covers the switch for its three seconds.
    QThread::msleep(3000);
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return inspectorWindow().isEmpty(); }, 5000)) << "edit mode did not end";
    QThread::msleep(3500);

    // Below the navigation's selected pill the only accent is the outline of the chosen "—".
    const QRect panel = belowNavigation();
    const std::optional<QRect> none = accentPixels(panel);
    ASSERT_TRUE(none) << "the finding is not on the panel";
    click(none->center() - QPoint(leftFromNone, 0));
    QThread::msleep(700);
    const QRect belowFinding = panel.adjusted(0, none->top() - panel.top(), 0, 0);
    const std::optional<QRect> answeredAndReview = accentPixels(belowFinding);
    ASSERT_TRUE(answeredAndReview) << "no answer was chosen";
    click(QPoint(answeredAndReview->center().x(), answeredAndReview->bottom() - 6));
    std::optional<QRect> insert;
    ASSERT_TRUE(waitUntil([&] { return (insert = accentPixels(belowFinding)) && *insert != *answeredAndReview; }, 10000))
        << "the review sheet did not open";
    click(QPoint(insert->right() - 10, insert->bottom() - 6));

    InteractiveFindingsViewModel engine(QStringLiteral("New Interactive Panel"), spec);
    engine.setSelections({{finding.id, InteractiveSide::left}});
    const QByteArray expected = engine.reviewText({false, false, false, false}).toUtf8();
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(received(expected), expected);
}
