#include "HugeText.h"
#include "ViewFixture.h"

#include "interactive/views/InteractiveFindingsPanelView.h"
#include "interactive/views/InteractivePanelHost.h"
#include "interactive/views/InteractivePanelsCommands.h"
#include "interactive/views/SheetCard.h"
#include "interactive/views/ViewParts.h"
#include "model/text/VisibleText.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>

#include <functional>
#include <malloc.h>

namespace {

// One text of every kind a sheet definition holds, each megabytes long: heading, names,
// descriptions, categories, a failure type, grades with and without a picture, a rationale,
// threshold labels, the description and the review's prefix and suffix.
InteractivePanelSpec hugeSpec(const QString& picture, bool withHeading)
{
    const QString huge = hugeText();
    const QList<InteractiveImplication> category = {implication(hugeText(QStringLiteral("Category")))};
    InteractiveFinding yesNo = yesNoFinding(QStringLiteral("yes"), true, category);
    InteractiveFinding side = sideSelectFinding(QStringLiteral("side"), category);
    InteractiveFinding numeric = numericFinding(QStringLiteral("number"), {threshold(NumericOperator::greaterThan, 1, huge)}, category);
    InteractiveFinding graded = gradedFinding(QStringLiteral("graded"), {failureType(QStringLiteral("t"), huge, 1)}, category);
    InteractiveFinding rows = numericFinding(QStringLiteral("rows"), {}, category);
    rows.gradedResponses = QMap<QString, GradedResponseInfo>{{huge, GradedResponseInfo{QString(), huge, {}}}};
    InteractiveFinding tiles = numericFinding(QStringLiteral("tiles"), {}, category);
    tiles.gradedResponses = QMap<QString, GradedResponseInfo>{{huge, GradedResponseInfo{picture, huge, {}}}};
    QList<InteractiveFinding> findings = {yesNo, side, numeric, graded, rows, tiles};
    for (InteractiveFinding& finding : findings) {
        finding.testName = huge;
        finding.findingDescription = huge;
        finding.clinicalRationale = huge;
    }
    InteractivePanelSpec spec = specOf(findings);
    if (withHeading)
        spec.items.prepend(PanelItem{PanelItem::SectionHeading{QStringLiteral("h"), huge}});
    for (std::optional<QString> InteractivePanelSpec::*text :
         {&InteractivePanelSpec::attributionText, &InteractivePanelSpec::reviewPrefix, &InteractivePanelSpec::reviewSuffix})
        spec.*text = huge;
    spec.totalThresholds = {threshold(NumericOperator::greaterThan, 0, huge)};
    spec.displayVisualSummary = spec.includeDescription = spec.includeRationaleInReview = true;
    return spec;
}

// A line of /proc/self/status in bytes: "VmRSS" now, "VmHWM" the peak since it was last reset.
qint64 statusBytes(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

// How far the process's resident memory rose above where it was while `work` ran.
qint64 peakRaisedBy(const std::function<void()>& work)
{
    // Freed memory goes back to the system first: a copy made in pages still resident would
    // raise no peak.
    malloc_trim(0);
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
        return -1;
    reset.close();
    const qint64 before = statusBytes("VmRSS");
    work();
    return statusBytes("VmHWM") - before;
}

class HugeTextViewsTest : public ViewFixture {
protected:
    HugeTextViewsTest()
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        image.save(picture);
    }

    std::unique_ptr<InteractiveFindingsPanelView> panelView(bool withHeading)
    {
        const PanelDefinition panel = storeInteractivePanel(specOf({}));
        return std::make_unique<InteractiveFindingsPanelView>(panel, hugeSpec(picture, withHeading), sandbox.store,
                                                              sandbox.settings, sandbox.clock);
    }

    // The panel view answered, with its review or its rationale sheet over it.
    std::unique_ptr<QWidget> withSheet(bool review)
    {
        std::unique_ptr<InteractiveFindingsPanelView> view = panelView(true);
        view->viewModel().setYesNoAnswers({{QStringLiteral("yes"), true}});
        if (review)
            view->beginReview();
        else
            buttonIn(*view, QStringLiteral("Clinical Rationale"))->click();
        return view;
    }

    std::unique_ptr<QWidget> host(const PanelDefinition& panel)
    {
        sandbox.writePanels({panel});
        sandbox.load();
        sandbox.store.setSelectedPanelID(panel.id);
        auto made = std::make_unique<InteractivePanelHost>(sandbox.store, sandbox.settings, sandbox.clock);
        made->showPanel(sandbox.store.selectedPanel());
        return made;
    }

    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("grade.png"));
};

} // namespace

TEST_F(HugeTextViewsTest, EveryViewLaysOutOnlyTheStartOfAHugeText)
{
    PanelDefinition unconfigured = samplePanel(hugeText(), 0);
    unconfigured.kind = PanelKind::interactive;
    PanelDefinition questionnaire = samplePanel(QStringLiteral("Screening"), 0);
    questionnaire.kind = PanelKind::questionnaire;
    QuestionnaireItem item;
    item.id = QStringLiteral("q");
    item.text = hugeText(QStringLiteral("Question"));
    questionnaire.questionnaireSpec = QuestionnaireSpec{{item}, 1, 1, hugeText(QStringLiteral("Attribution"))};

    const struct {
        const char* view;
        std::function<std::unique_ptr<QWidget>()> make;
    } cases[] = {
        {"findings in sections, balance bars, score strip", [&] { return panelView(true); }},
        {"findings by category", [&] { return panelView(false); }},
        {"review sheet", [&] { return withSheet(true); }},
        {"rationale sheet", [&] { return withSheet(false); }},
        {"notice for a panel without a sheet", [&] { return host(unconfigured); }},
        {"questionnaire", [&] { return host(questionnaire); }},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> view = c.make();
        view->resize(400, 600);
        view->show();
        QApplication::processEvents();
        EXPECT_FALSE(view->grab().isNull()) << c.view;
        EXPECT_LE(longestLaidOutText(*view), mostLaidOutOfAText) << c.view;
        EXPECT_EQ(buttonsPastTheRightEdge(*view), QStringList()) << c.view;
    }
}

TEST_F(HugeTextViewsTest, TheMenuOfInteractivePanelsShowsTheStartOfAHugeTitle)
{
    storeInteractivePanel(specOf({}), hugeText());
    InteractivePanelsCommands menu(sandbox.store);
    menu.popup(QPoint(0, 0));
    QApplication::processEvents();
    ASSERT_EQ(menu.actions().size(), 2);
    EXPECT_EQ(menu.actions().at(1)->text(), VisibleText::of(hugeText()));
}

TEST_F(HugeTextViewsTest, AFindingShowsTheStartOfAHugeDescriptionWithoutCopyingItWhole)
{
    // Written word by word, the text ends in a space: its trim is shorter than the text itself.
    InteractiveFinding finding = yesNoFinding(QStringLiteral("yes"), true);
    finding.findingDescription = QStringLiteral("Short. ");
    delete ViewParts::findingDescription(finding);
    finding.findingDescription = hugeText() + QLatin1Char(' ');

    std::unique_ptr<QLabel> description;
    const qint64 raised = peakRaisedBy([&] { description.reset(ViewParts::findingDescription(finding)); });
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), VisibleText::of(finding.findingDescription));
    ASSERT_GE(raised, 0) << "no peak of resident memory to read";
    EXPECT_LT(raised, finding.findingDescription.size() * qsizetype(sizeof(QChar)) / 4);
}
