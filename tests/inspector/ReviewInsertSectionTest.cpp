#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/ReviewInsertSection.h"
#include "interactive/editors/MultilineTextEditor.h"

#include <QTest>
#include <QTextEdit>

namespace {

class ReviewInsertSectionTest : public SectionFixture {};

TEST_F(ReviewInsertSectionTest, TypedTextsAreStoredAsTypedAndEmptiedOnesAsNone)
{
    InteractivePanelSpec spec = specOf({yesNoFinding("a", true)});
    spec.totalThresholds = {threshold(NumericOperator::greaterThanOrEqual, 13, "Likely")};
    loadInteractive(spec);
    ReviewInsertSection section(store, coordinator);
    section.show();

    QTextEdit* prefix = section.prefixEditor()->editor();
    prefix->setFocus();
    QTest::keyClick(prefix, 'E');
    EXPECT_EQ(storedSpec()->reviewPrefix, "E");
    QTest::keyClick(prefix, Qt::Key_Backspace);
    EXPECT_EQ(storedSpec()->reviewPrefix, std::nullopt);

    QTextEdit* suffix = section.suffixEditor()->editor();
    suffix->setFocus();
    QTest::keyClick(suffix, Qt::Key_Space);
    EXPECT_EQ(storedSpec()->reviewSuffix, " ");

    InteractivePanelSpec expected = spec;
    expected.reviewSuffix = " ";
    EXPECT_EQ(storedSpec(), expected) << "every other field is carried over";
}

TEST_F(ReviewInsertSectionTest, APanelWithoutASpecificationGetsOneOnTheFirstKeystroke)
{
    loadInteractive(std::nullopt);
    ReviewInsertSection section(store, coordinator);
    EXPECT_EQ(section.prefixEditor()->text(), "");
    section.suffixEditor()->editor()->setFocus();
    QTest::keyClicks(section.suffixEditor()->editor(), "Follow-up");
    InteractivePanelSpec expected;
    expected.reviewSuffix = "Follow-up";
    EXPECT_EQ(storedSpec(), expected);
}

TEST_F(ReviewInsertSectionTest, FollowsTheSelectedPanel)
{
    InteractivePanelSpec first;
    first.reviewPrefix = "First";
    InteractivePanelSpec second;
    second.reviewSuffix = "Second";
    load({interactivePanel(first), interactivePanel(second)});
    ReviewInsertSection section(store, coordinator);
    EXPECT_EQ(section.prefixEditor()->text(), "First");
    selectPanel(1);
    EXPECT_EQ(section.prefixEditor()->text(), "");
    EXPECT_EQ(section.suffixEditor()->text(), "Second");
    EXPECT_EQ(stored().at(1).interactiveSpec, second) << "showing writes nothing";
}

} // namespace
