#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/FindingsSection.h"
#include "inspector/ScreeningThresholdsEditor.h"
#include "inspector/ThresholdRow.h"
#include "interactive/editors/LabeledStepper.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <limits>
#include <memory>

namespace {

class ScreeningThresholdsTest : public SectionFixture {
protected:
    ScreeningThresholdsEditor& showThresholds(const QList<NumericThreshold>& critical,
                                             const QList<NumericThreshold>& total)
    {
        InteractivePanelSpec spec = specOf({yesNoFinding("a", true)});
        spec.criticalThresholds = critical;
        spec.totalThresholds = total;
        spec.reviewSuffix = "Kept";
        if (section) {
            replaceSpec(spec);
        } else {
            loadInteractive(spec);
            section = std::make_unique<FindingsSection>(store, coordinator);
            section->show();
        }
        return *section->thresholdsEditor();
    }
    ScreeningThresholdsEditor& editor() { return *section->thresholdsEditor(); }
    void chooseFromAddMenu(const QString& entry)
    {
        for (QAction* action : editor().addMenuButton()->menu()->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
    }
    static NumericThreshold atLeast(double value, const QString& label = {})
    {
        return threshold(NumericOperator::greaterThanOrEqual, value, label);
    }

    std::unique_ptr<FindingsSection> section;
};

TEST_F(ScreeningThresholdsTest, AddingGivesAtLeastOneForCriticalItemsAndTheNextWholeTotal)
{
    showThresholds({}, {});
    EXPECT_TRUE(editor().emptyNote()->isVisibleTo(section.get()));
    EXPECT_EQ(editor().emptyNote()->text(), "No thresholds \u2014 any score passes.");

    chooseFromAddMenu("Critical items");
    chooseFromAddMenu("Critical items");
    chooseFromAddMenu("Total score");
    EXPECT_FALSE(editor().emptyNote()->isVisibleTo(section.get()));
    EXPECT_EQ(storedSpec()->criticalThresholds, (QList{atLeast(1), atLeast(1)}));
    EXPECT_NE(editor().criticalRows()[0]->threshold().id, editor().criticalRows()[1]->threshold().id);
    EXPECT_EQ(storedSpec()->totalThresholds, QList{atLeast(1)});
    EXPECT_EQ(storedSpec()->reviewSuffix, "Kept");

    const struct {
        QList<double> totals;
        double added;
    } cases[] = {{{3, 7}, 8}, {{4, 9.7}, 10}, {{200}, 201}};
    for (const auto& c : cases) {
        QList<NumericThreshold> totals;
        for (double value : c.totals)
            totals << atLeast(value);
        showThresholds({}, totals);
        chooseFromAddMenu("Total score");
        EXPECT_EQ(storedSpec()->totalThresholds, totals + QList{atLeast(c.added)}) << "adding to " << c.totals.size();
    }
}

// The stepper's range only bounds what it sets: a stored value outside it, or with a fraction,
// is shown as it is and written back only when stepped.
TEST_F(ScreeningThresholdsTest, TheStepperShowsStoredValuesAsTheyAreAndStepsIntoItsRange)
{
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        bool critical;
        double stored;
        QString shown;
        bool canStepUp;
        bool canStepDown;
        std::optional<double> afterUp;
        std::optional<double> afterDown;
    } cases[] = {
        {"fraction", false, 2.5, "2", true, true, 3, 1},
        {"above the total range", false, 201, "201", false, true, std::nullopt, 200},
        {"far above it", false, 5000, "5000", false, true, std::nullopt, 200},
        {"below it", false, -5, "-5", true, false, 0, std::nullopt},
        {"at its top", false, 200, "200", false, true, std::nullopt, 199},
        {"critical at zero", true, 0, "0", true, false, 1, std::nullopt},
        {"critical above 50", true, 51.9, "51", false, true, std::nullopt, 50},
        {"infinite", false, infinity, "9223372036854775807", false, true, std::nullopt, 200},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QList<NumericThreshold> stored = {atLeast(c.stored, "Label")};
        showThresholds(c.critical ? stored : QList<NumericThreshold>{}, c.critical ? QList<NumericThreshold>{} : stored);
        const QByteArray file = fileBytes();
        LabeledStepper* stepper =
            (c.critical ? editor().criticalRows() : editor().totalRows()).constFirst()->stepper();
        EXPECT_EQ(stepper->text(), c.shown);
        EXPECT_EQ(stepper->incrementButton()->isEnabled(), c.canStepUp);
        EXPECT_EQ(stepper->decrementButton()->isEnabled(), c.canStepDown);
        EXPECT_EQ(fileBytes(), file) << "showing writes nothing";

        auto storedValue = [&] {
            const InteractivePanelSpec spec = *storedSpec();
            return (c.critical ? spec.criticalThresholds : spec.totalThresholds).constFirst().value;
        };
        if (c.afterUp) {
            stepper->incrementButton()->click();
            EXPECT_EQ(storedValue(), *c.afterUp);
            showThresholds(c.critical ? stored : QList<NumericThreshold>{},
                           c.critical ? QList<NumericThreshold>{} : stored);
            stepper = (c.critical ? editor().criticalRows() : editor().totalRows()).constFirst()->stepper();
        }
        if (c.afterDown) {
            stepper->decrementButton()->click();
            EXPECT_EQ(storedValue(), *c.afterDown);
        }
    }
}

TEST_F(ScreeningThresholdsTest, EditsChangeOneEntryInPlaceAndKeepTheOrder)
{
    showThresholds({atLeast(1, "One"), atLeast(2, "Two"), atLeast(3, "Three")}, {atLeast(5, "Low"), atLeast(10, "High")});
    QList<ThresholdRow*> totals = editor().totalRows();

    totals[1]->operatorPicker()->setCurrentIndex(2);
    emit totals[1]->operatorPicker()->activated(2);
    EXPECT_EQ(storedSpec()->totalThresholds,
              (QList{atLeast(5, "Low"), threshold(NumericOperator::lessThan, 10, "High")}));
    EXPECT_EQ(storedSpec()->criticalThresholds.size(), 3);
    EXPECT_EQ(storedSpec()->reviewSuffix, "Kept");

    totals[0]->labelField()->setFocus();
    totals[0]->labelField()->selectAll();
    QTest::keyClick(totals[0]->labelField(), Qt::Key_Backspace);
    EXPECT_EQ(storedSpec()->totalThresholds[0].label, "") << "an empty label is kept";
    QTest::keyClicks(totals[0]->labelField(), "Normal");
    EXPECT_EQ(storedSpec()->totalThresholds[0].label, "Normal");
    EXPECT_EQ(editor().totalRows(), totals) << "typed into the same rows";

    editor().criticalRows()[1]->removeButton()->click();
    EXPECT_EQ(storedSpec()->criticalThresholds, (QList{atLeast(1, "One"), atLeast(3, "Three")}));
    EXPECT_EQ(editor().criticalRows().size(), 2);
    EXPECT_EQ(editor().criticalRows()[1]->labelField()->text(), "Three");
}

TEST_F(ScreeningThresholdsTest, RowsShowTheOperatorMenuInDeclaredOrder)
{
    showThresholds({threshold(NumericOperator::notEqualTo, 1)}, {});
    QComboBox* picker = editor().criticalRows()[0]->operatorPicker();
    QStringList labels;
    for (int index = 0; index < picker->count(); ++index)
        labels << picker->itemText(index);
    EXPECT_EQ(labels, (QStringList{"equal to (=)", "not equal to (\u2260)", "less than (<)", "at most (\u2264)",
                                   "greater than (>)", "at least (\u2265)"}));
    EXPECT_EQ(picker->currentText(), "not equal to (\u2260)");
}

} // namespace
