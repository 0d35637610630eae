#include "inspector/InspectorCoordinator.h"

#include "EditingFixture.h"

#include <memory>

class InspectorCoordinatorTest : public EditingFixture {
protected:
    void SetUp() override
    {
        load({panelWith({makeButton(0, 0), makeButton(100, 0), makeButton(200, 0)})});
        startEditing();
    }
    QUuid idAt(qsizetype index) const { return store.workingButtons().at(index).id; }
};

TEST_F(InspectorCoordinatorTest, GivesEverySelectedButtonTheRadiusAsOneUndoStep)
{
    store.setSelection({idAt(0), idAt(2)});
    const qsizetype undoBefore = store.undoStack().size();
    InspectorCoordinator(&store).setCornerRadius(7.5);

    EXPECT_EQ(store.workingButtons().at(0).cornerRadius(), 7.5);
    EXPECT_FALSE(store.workingButtons().at(1).cornerRadius().has_value());
    EXPECT_EQ(store.workingButtons().at(2).cornerRadius(), 7.5);
    EXPECT_EQ(store.undoStack().size(), undoBefore + 1);
    settle();
    EXPECT_EQ(stored().first().buttons.at(2).cornerRadius(), 7.5);
}

TEST_F(InspectorCoordinatorTest, WithNothingSelectedStillTakesTheUndoStepAndCommits)
{
    const QList<PanelButton> before = store.workingButtons();
    const qsizetype undoBefore = store.undoStack().size();
    InspectorCoordinator(&store).setCornerRadius(4);

    EXPECT_EQ(store.workingButtons(), before);
    EXPECT_EQ(store.undoStack().size(), undoBefore + 1);
    EXPECT_TRUE(store.hasPendingCommit());
}

TEST(InspectorCoordinatorWithoutStore, DoesNothingOnceTheStoreIsGone)
{
    auto sandbox = std::make_unique<StoreSandbox>();
    InspectorCoordinator coordinator(&sandbox->store);
    sandbox.reset();
    EXPECT_EQ(coordinator.store(), nullptr);
    coordinator.setCornerRadius(3);
}
