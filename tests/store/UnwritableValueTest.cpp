#include "QtPrinting.h"
#include "StoreSandbox.h"

#include "model/document/InteractivePanelSpec.h"
#include "model/document/QuestionnaireSpec.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// A number the file holds in a panel, reached as an editor reaches it.
struct UnwritableValue {
    const char* name;
    std::function<void(PanelDefinition&, double)> put;
    double unwritable;
    // Where the warning says the value is.
    const char* path;
};

// The same panel each time, with `value` in the place.
PanelDefinition panelWith(const UnwritableValue& place, double value)
{
    static const PanelDefinition knee = samplePanel(QStringLiteral("Knee"));
    PanelDefinition panel = knee;
    place.put(panel, value);
    return panel;
}

NumericThreshold threshold(double value)
{
    NumericThreshold threshold;
    threshold.value = value;
    return threshold;
}

class UnwritableValueTest : public ::testing::TestWithParam<UnwritableValue> {};

// A panel holding a number the file cannot hold stays in the file as it was last saved, while
// the changes to every other panel are saved; the warning names the panel. Once the value is
// fixed the next save holds everything.
TEST_P(UnwritableValueTest, OtherPanelsAreStillSavedAndTheWarningNamesThePanel)
{
    StoreSandbox sandbox;
    sandbox.settings.setAutoBackupEnabled(false);
    const PanelDefinition saved = panelWith(GetParam(), 1);
    PanelDefinition hip = samplePanel(QStringLiteral("Hip"));
    sandbox.writePanels({saved, hip});
    sandbox.load();

    sandbox.store.setPanels({panelWith(GetParam(), GetParam().unwritable), hip});
    sandbox.store.save();
    sandbox.store.setSelectedPanelID(hip.id);
    sandbox.store.renameSelectedPanel(QStringLiteral("Hip, left"));
    hip.title = QStringLiteral("Hip, left");

    EXPECT_EQ(sandbox.storedPanels(), (QList<PanelDefinition>{saved, hip}));
    ASSERT_TRUE(sandbox.toasts.currentToast());
    EXPECT_EQ(sandbox.toasts.currentToast()->style, Toast::Style::warning);
    EXPECT_EQ(sandbox.toasts.currentToast()->message,
              QStringLiteral("Changes to \"Knee\" not saved: %1: not a finite number").arg(GetParam().path));
    EXPECT_TRUE(sandbox.store.saveFailure());
    ASSERT_FALSE(sandbox.reporting.client.captures().empty());
    EXPECT_EQ(sandbox.reporting.client.captures().back().scope.context(QStringLiteral("error_context")).value("action").toString(),
              "save_panels");

    const PanelDefinition fixed = panelWith(GetParam(), 42);
    sandbox.store.setPanels({fixed, hip});
    sandbox.store.save();
    EXPECT_EQ(sandbox.storedPanels(), (QList<PanelDefinition>{fixed, hip}));
    EXPECT_FALSE(sandbox.store.saveFailure());
    EXPECT_FALSE(sandbox.toasts.currentToast());
}

INSTANTIATE_TEST_SUITE_P(
    Places, UnwritableValueTest,
    ::testing::Values(
        UnwritableValue{"ButtonPosition", [](PanelDefinition& p, double v) { p.buttons[0].x = v; }, nan, "buttons[0].x"},
        UnwritableValue{"FontSize", [](PanelDefinition& p, double v) { p.buttons[0].setFontSize(v); }, -inf,
                        "buttons[0].fontSize"},
        UnwritableValue{"CriticalThreshold",
                        [](PanelDefinition& p, double v) {
                            p.kind = PanelKind::interactive;
                            InteractivePanelSpec spec;
                            spec.criticalThresholds = {threshold(2), threshold(v)};
                            p.interactiveSpec = spec;
                        },
                        inf, "interactiveSpec.criticalThresholds[1].value"},
        UnwritableValue{"CategoryThreshold",
                        [](PanelDefinition& p, double v) {
                            p.kind = PanelKind::interactive;
                            InteractivePanelSpec spec;
                            CategoryThreshold threshold;
                            threshold.category = QStringLiteral("Pain");
                            threshold.value = v;
                            spec.categoryThresholds = {threshold};
                            p.interactiveSpec = spec;
                        },
                        nan, "interactiveSpec.categoryThresholds[0].value"},
        UnwritableValue{"QuestionnaireBound",
                        [](PanelDefinition& p, double v) {
                            p.kind = PanelKind::questionnaire;
                            QuestionnaireItem item;
                            item.id = QStringLiteral("q1");
                            item.answerType = QuestionnaireAnswerType::numeric;
                            item.flagIfAtOrBelow = v;
                            QuestionnaireSpec spec;
                            spec.items = {item};
                            p.questionnaireSpec = spec;
                        },
                        -inf, "questionnaireSpec.items[0].flagIfAtOrBelow"}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel that was never saved has no earlier version to stand in for it: it is left out of
// the file until it can be written, and the panels beside it are saved meanwhile.
TEST(UnwritableValueTest, ANewPanelIsLeftOutUntilItCanBeWritten)
{
    StoreSandbox sandbox;
    sandbox.settings.setAutoBackupEnabled(false);
    const PanelDefinition hip = samplePanel(QStringLiteral("Hip"));
    sandbox.writePanels({hip});
    sandbox.load();

    PanelDefinition knee = samplePanel(QStringLiteral("Knee"));
    knee.buttons[0].width = inf;
    sandbox.store.setPanels({knee, hip, samplePanel(QStringLiteral("Ankle"))});
    sandbox.store.save();
    ASSERT_EQ(sandbox.storedPanels().size(), 2);
    EXPECT_EQ(sandbox.storedPanels()[0], hip);
    EXPECT_EQ(sandbox.storedPanels()[1].title, "Ankle");

    knee.buttons[0].width = 60;
    sandbox.store.setPanels({knee, hip});
    sandbox.store.save();
    EXPECT_EQ(sandbox.storedPanels(), (QList<PanelDefinition>{knee, hip}));
}

} // namespace
