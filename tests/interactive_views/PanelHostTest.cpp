#include "ViewFixture.h"

#include "interactive/views/FindingsList.h"
#include "interactive/views/InteractiveFindingsPanelView.h"
#include "interactive/views/InteractiveFindingsSummarySheet.h"
#include "interactive/views/InteractivePanelHost.h"
#include "interactive/views/SheetCard.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

namespace {

QuestionnaireSpec questionnaire()
{
    QuestionnaireSpec spec;
    QuestionnaireItem item;
    item.id = QStringLiteral("q1");
    item.text = QStringLiteral("Dizzy?");
    item.answerType = QuestionnaireAnswerType::yesNo;
    spec.items << item;
    return spec;
}

} // namespace

class PanelHostTest : public ViewFixture {
protected:
    // The store holding `panel` selected, and the host showing it.
    void show(PanelDefinition panel, const QString& title = QStringLiteral("Exam"))
    {
        panel.title = title;
        sandbox.writePanels({panel});
        sandbox.load();
        sandbox.store.setSelectedPanelID(sandbox.store.panels().constFirst().id);
        host.resize(400, 600);
        host.show();
        QObject::connect(&sandbox.store, &PanelsStore::panelsChanged, &host,
                         [this] { host.showPanel(sandbox.store.selectedPanel()); });
        host.showPanel(sandbox.store.selectedPanel());
    }

    InteractivePanelHost host{sandbox.store, sandbox.settings, sandbox.clock};
};

TEST_F(PanelHostTest, ChoosesTheContentByKindAndSpecifications)
{
    const InteractivePanelSpec own = specOf({yesNoFinding(QStringLiteral("a"), true)});
    struct Case {
        PanelKind kind;
        bool interactive;
        bool questionnaire;
        InteractivePanelHost::Content content;
    } cases[] = {
        {PanelKind::standard, true, true, InteractivePanelHost::Content::nothing},
        {PanelKind::interactive, true, true, InteractivePanelHost::Content::panelView},
        {PanelKind::interactive, false, true, InteractivePanelHost::Content::noticeWithRepair},
        {PanelKind::questionnaire, true, true, InteractivePanelHost::Content::panelView},
        {PanelKind::questionnaire, false, true, InteractivePanelHost::Content::convertedQuestionnaire},
        {PanelKind::questionnaire, false, false, InteractivePanelHost::Content::notice},
    };
    for (const Case& c : cases) {
        PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
        panel.kind = c.kind;
        if (c.interactive)
            panel.interactiveSpec = own;
        if (c.questionnaire)
            panel.questionnaireSpec = questionnaire();
        EXPECT_EQ(InteractivePanelHost::contentFor(panel), c.content);
    }
}

TEST_F(PanelHostTest, StandardPanelShowsNothing)
{
    show(samplePanel(QStringLiteral("Exam"), 1));
    EXPECT_EQ(host.content(), InteractivePanelHost::Content::nothing);
    EXPECT_EQ(host.panelView(), nullptr);
}

TEST_F(PanelHostTest, InteractivePanelWithoutSpecificationOffersRepair)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::interactive;
    show(panel);
    const QStringList texts = labelTexts(host);
    EXPECT_TRUE(texts.contains(QStringLiteral("No content configured for “Exam”.")));
    EXPECT_TRUE(texts.contains(InteractivePanelHost::missingSpecificationText));
    EXPECT_TRUE(texts.contains(QStringLiteral("1. Open the Interactive Panels menu")));
    EXPECT_TRUE(texts.contains(QStringLiteral("2. Uncheck and recheck “Exam”")));
    EXPECT_TRUE(texts.contains(QStringLiteral("   (Or click Repair below)")));
    QPushButton* repair = host.findChild<QPushButton*>();
    ASSERT_NE(repair, nullptr);
    EXPECT_EQ(repair->text(), QStringLiteral("Repair Panel"));
    // Nothing is recorded for this panel: repairing changes nothing and says nothing.
    const QByteArray before = sandbox.readPanelsFile();
    repair->click();
    EXPECT_EQ(sandbox.readPanelsFile(), before);
    EXPECT_EQ(host.content(), InteractivePanelHost::Content::noticeWithRepair);
}

// The notice at the narrowest panel and at wider ones, for a title that makes the second step
// wrap where the panel is narrow: every line is laid out whole, none is squeezed or cut. In a
// panel too low for it the notice scrolls.
TEST_F(PanelHostTest, TheRepairNoticeShowsEveryLineWholeAtEveryPanelSize)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::interactive;
    show(panel, QStringLiteral("Shoulder and cervical spine examination"));
    const int margin = host.style()->pixelMetric(QStyle::PM_LayoutLeftMargin);
    for (const QSize size : {QSize(360, 600), QSize(400, 600), QSize(440, 600), QSize(520, 600), QSize(800, 600),
                             QSize(360, 120)}) {
        host.resize(size);
        QApplication::sendPostedEvents();
        QApplication::processEvents();
        const std::string at = std::to_string(size.width()) + " × " + std::to_string(size.height()) + ": ";
        const QList<QLabel*> labels = host.findChildren<QLabel*>();
        ASSERT_EQ(labels.size(), 6);
        // The notice's column: centred, as wide as the panel (less a scroll bar) allows up to 400.
        const QWidget* column = labels.first()->parentWidget();
        const QWidget* notice = column->parentWidget();
        const bool fits = notice->height() <= size.height();
        EXPECT_EQ(notice->width(), fits ? size.width() : size.width() - host.style()->pixelMetric(QStyle::PM_ScrollBarExtent))
            << at;
        EXPECT_EQ(column->width(), std::min(400, notice->width() - 2 * margin)) << at;
        EXPECT_LE(std::abs(column->geometry().center().x() - notice->rect().center().x()), 1) << at;
        for (const QLabel* label : labels) {
            const std::string line = at + label->text().toStdString();
            const int needed = label->wordWrap() ? label->heightForWidth(label->width()) : label->sizeHint().height();
            EXPECT_TRUE(label->isVisible()) << line;
            EXPECT_GE(label->height(), needed) << line;
            EXPECT_GE(label->width(), label->minimumSizeHint().width()) << line;
            // On screen where the notice fits the panel, else where scrolling reaches.
            const QRect within = fits ? host.rect() : QRect(notice->mapTo(&host, QPoint(0, 0)), notice->size());
            EXPECT_TRUE(within.contains(QRect(label->mapTo(&host, QPoint(0, 0)), label->size()))) << line;
        }
    }
}

TEST_F(PanelHostTest, QuestionnaireWithoutAnythingShowsOnlyTheFirstLine)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::questionnaire;
    show(panel);
    EXPECT_EQ(labelTexts(host), QStringList{QStringLiteral("No content configured for “Exam”.")});
    EXPECT_EQ(host.findChild<QPushButton*>(), nullptr);
}

TEST_F(PanelHostTest, QuestionnaireIsConvertedOnceAndStored)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::questionnaire;
    panel.questionnaireSpec = questionnaire();
    show(panel);
    ASSERT_NE(host.panelView(), nullptr);
    EXPECT_EQ(host.panelView()->findingsList()->entries().keys(), QStringList{QStringLiteral("q1")});
    const InteractivePanelSpec shown = host.panelView()->viewModel().spec();
    QTRY_VERIFY(sandbox.store.selectedPanel()->interactiveSpec.has_value());
    EXPECT_EQ(*sandbox.store.selectedPanel()->interactiveSpec, shown);
    EXPECT_EQ(sandbox.storedPanels().constFirst().interactiveSpec, shown);
    EXPECT_EQ(sandbox.store.selectedPanel()->kind, PanelKind::questionnaire);
    QTRY_COMPARE(host.content(), InteractivePanelHost::Content::panelView);
    ASSERT_NE(host.panelView(), nullptr);
    EXPECT_EQ(host.panelView()->viewModel().spec(), shown);
}

TEST_F(PanelHostTest, QuestionnaireWithBothRunsTheInteractiveSpecification)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::questionnaire;
    panel.questionnaireSpec = questionnaire();
    panel.interactiveSpec = specOf({yesNoFinding(QStringLiteral("own"), true)});
    show(panel);
    EXPECT_EQ(host.panelView()->findingsList()->entries().keys(), QStringList{QStringLiteral("own")});
}

TEST_F(PanelHostTest, SamePanelKeepsItsViewAndAnswers)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = specOf({yesNoFinding(QStringLiteral("a"), true)});
    show(panel);
    InteractiveFindingsPanelView* view = host.panelView();
    view->viewModel().setYesNoAnswers({{QStringLiteral("a"), true}});
    sandbox.store.setPanelVisibleInNavigation(sandbox.store.panels().constFirst().id, true);
    EXPECT_EQ(host.panelView(), view);
    EXPECT_TRUE(host.panelView()->viewModel().hasAnswers());
}

// Renamed while its view is shown, the panel is reviewed under its new title, in the preview and
// in what Insert types, which is made from the same text.
TEST_F(PanelHostTest, ARenamedPanelIsReviewedUnderItsNewTitle)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Exam"), 0);
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = specOf({yesNoFinding(QStringLiteral("a"), true)});
    show(panel, QStringLiteral("New Interactive Panel"));
    InteractiveFindingsPanelView* view = host.panelView();
    view->viewModel().setYesNoAnswers({{QStringLiteral("a"), true}});

    sandbox.store.renameSelectedPanel(QStringLiteral("Knee exam"));
    ASSERT_EQ(host.panelView(), view);
    view->beginReview();
    ASSERT_NE(view->card(), nullptr);
    auto* sheet = qobject_cast<InteractiveFindingsSummarySheet*>(view->card()->sheet());
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->preview()->toPlainText().startsWith(QStringLiteral("Knee exam Assessment\n")))
        << sheet->preview()->toPlainText().toStdString();
    EXPECT_EQ(sheet->summaryText(), sheet->preview()->toPlainText());
    EXPECT_TRUE(view->viewModel().hasAnswers());
}
