/*
 * Clicks the two move buttons against a sandboxed store and compares the label, button states,
 * tooltips, panel order, saved panels and toast with what is expected. Each test calls open()
 * before it looks at a widget, since open() fills the store, sets the selection and builds the
 * controls that the lookup helpers search. Two of the tests then change the store, by a click or
 * directly, and read the same widgets again, so they also check that the controls follow the
 * store.
 */
#include "StoreSandbox.h"

#include "store/widgets/PanelOrderControls.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PanelOrderControlsTest : public ::testing::Test {
protected:
    PanelOrderControlsTest() { sandbox.load(); }

    // Panels titled by the letters of `titles`; a lower-case letter is hidden from navigation.
    void open(const QString& titles, std::optional<int> selected)
    {
        QList<PanelDefinition> panels;
        for (const QChar letter : titles) {
            // Titles are upper-cased for hidden panels too, so order() reads "ABC" right after
            // open("AbC", 0).
            PanelDefinition panel = samplePanel(QString(letter.toUpper()));
            panel.isHiddenFromNavigation = letter.isLower();
            panels << panel;
        }
        sandbox.store.setPanels(panels);
        // `selected` is an index into `titles` and must be in range, as QList::at() requires;
        // nullopt leaves no panel selected.
        sandbox.store.setSelectedPanelID(selected ? std::optional<QString>(panels.at(*selected).id) : std::nullopt);
        controls = std::make_unique<PanelOrderControls>(sandbox.store);
        controls->show();
    }

    QString position() const { return controls->findChild<QLabel*>("panelPosition")->text(); }
    QPushButton* left() const { return controls->findChild<QPushButton*>("moveLeft"); }
    QPushButton* right() const { return controls->findChild<QPushButton*>("moveRight"); }
    QString order() const
    {
        QString letters;
        for (const PanelDefinition& panel : sandbox.store.panels())
            letters += panel.title;
        return letters;
    }

    // Declared before the controls so that it outlives them: members are destroyed in reverse
    // order, and the controls are built on its store.
    StoreSandbox sandbox;
    std::unique_ptr<PanelOrderControls> controls;
};

} // namespace

TEST_F(PanelOrderControlsTest, ThePositionTheButtonsAndTheirTooltipsFollowWhereTheSelectedPanelStands)
{
    const QString first = QStringLiteral("Panel is already first");
    const QString last = QStringLiteral("Panel is already last");
    const QString toLeft = QStringLiteral("Move panel left in navigation");
    const QString toRight = QStringLiteral("Move panel right in navigation");
    // Hidden panels count in both numbers: "aBC" with index 1 reads "2 of 3", not "1 of 2". With
    // nothing selected both buttons are off and show the tooltips of the two ends.
    const struct {
        const char* name;
        QString titles;
        std::optional<int> selected;
        QString position;
        bool leftEnabled;
        QString leftTip;
        bool rightEnabled;
        QString rightTip;
    } cases[] = {
        {"no panel selected", "ABC", std::nullopt, "\u2014", false, first, false, last},
        {"no panels at all", "", std::nullopt, "\u2014", false, first, false, last},
        {"the only panel", "A", 0, "1 of 1", false, first, false, last},
        {"the first", "ABC", 0, "1 of 3", false, first, true, toRight},
        {"in the middle", "ABC", 1, "2 of 3", true, toLeft, true, toRight},
        {"the last", "ABC", 2, "3 of 3", true, toLeft, false, last},
        {"after a hidden first panel", "aBC", 1, "2 of 3", true, toLeft, true, toRight},
        {"before a hidden last panel", "ABc", 1, "2 of 3", true, toLeft, true, toRight},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        open(c.titles, c.selected);
        EXPECT_EQ(position(), c.position);
        EXPECT_EQ(left()->isEnabled(), c.leftEnabled);
        EXPECT_EQ(left()->toolTip(), c.leftTip);
        EXPECT_EQ(right()->isEnabled(), c.rightEnabled);
        EXPECT_EQ(right()->toolTip(), c.rightTip);
    }
}

TEST_F(PanelOrderControlsTest, APressSwapsWithTheNeighbourHiddenOrNotSavesAndTheViewFollows)
{
    // A steps past the hidden B, so one press gives BAC although the visible order is still A, C.
    open("AbC", 0);
    QTest::mouseClick(right(), Qt::LeftButton);
    EXPECT_EQ(order(), "BAC");
    EXPECT_EQ(position(), "2 of 3");
    EXPECT_EQ(sandbox.toasts.currentToast()->message, "Moved panel right");
    EXPECT_EQ(sandbox.storedPanels().size(), 3);
    EXPECT_EQ(sandbox.storedPanels().at(1).title, "A");

    // The selection is an ID and stays with A, so a second press moves the same panel on from
    // index 1 to 2.
    QTest::mouseClick(right(), Qt::LeftButton);
    EXPECT_EQ(order(), "BCA");
    EXPECT_FALSE(right()->isEnabled());
    EXPECT_EQ(right()->toolTip(), "Panel is already last");

    QTest::mouseClick(left(), Qt::LeftButton);
    EXPECT_EQ(order(), "BAC");
    EXPECT_EQ(sandbox.toasts.currentToast()->message, "Moved panel left");
    EXPECT_TRUE(right()->isEnabled());
}

TEST_F(PanelOrderControlsTest, ThePositionFollowsASelectionMadeElsewhere)
{
    open("ABC", std::nullopt);
    // Goes past the buttons: the label has to leave the dash without the controls being rebuilt.
    sandbox.store.setSelectedPanelID(sandbox.store.panels().at(2).id);
    EXPECT_EQ(position(), "3 of 3");
    EXPECT_FALSE(right()->isEnabled());
}
