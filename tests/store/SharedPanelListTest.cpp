// The store keeps the panels it loaded or saved as one list, shared with the copy it keeps of
// the file's content: a command that only reads the panels must not make a second copy of
// the whole list (with thousands of panels that copy stays alive until the next save).

#include "EditingFixture.h"

#include "model/document/InteractivePanelSpec.h"

#include <QObject>

#include <functional>

namespace {

class SharedPanelListTest : public EditingFixture {
protected:
    QList<PanelDefinition> panels{panelWith({makeButton(0, 0), makeButton(0, 100)}, "One"), panelWith({}, "Two")};

    // Loads the panels, holding a copy of the list as the load hands it to the store, before
    // the rest of the load (repairs, the first selection) has run.
    QList<PanelDefinition> loadHoldingTheList()
    {
        QList<PanelDefinition> held;
        const auto connection = QObject::connect(&store, &PanelsStore::panelsChanged, [&] {
            if (held.isEmpty())
                held = store.panels();
        });
        load(panels);
        QObject::disconnect(connection);
        return held;
    }
};

TEST_F(SharedPanelListTest, TheLaunchLoadKeepsTheListItHandsToTheStore)
{
    // A sheet stored for a panel that needs no repair makes the load look at every panel.
    store.storeCustomInteractiveSpec(InteractivePanelSpec(), panels[0].id);
    const QList<PanelDefinition> held = loadHoldingTheList();
    ASSERT_EQ(store.panels(), panels);
    EXPECT_EQ(store.selectedPanelID(), panels[0].id);
    EXPECT_TRUE(store.panels().isSharedWith(held));
}

struct ReadingCommand {
    const char* name;
    std::function<void(PanelsStore&, const QList<PanelDefinition>&)> run;
};

void PrintTo(const ReadingCommand& command, std::ostream* out)
{
    *out << command.name;
}

class ReadingCommandTest : public SharedPanelListTest, public ::testing::WithParamInterface<ReadingCommand> {};

TEST_P(ReadingCommandTest, LeavesTheListShared)
{
    load(panels);
    const QList<PanelDefinition> held = store.panels();
    GetParam().run(store, panels);
    EXPECT_EQ(store.panels(), panels);
    EXPECT_TRUE(store.panels().isSharedWith(held));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingCommandTest,
    ::testing::Values(
        ReadingCommand{"SelectingTheFirstPanel",
                       [](PanelsStore& store, const QList<PanelDefinition>&) {
                           store.setSelectedPanelID(std::nullopt);
                           store.selectFirstPanelIfNone();
                       }},
        ReadingCommand{"CopyingButtonsOutsideEditMode",
                       [](PanelsStore& store, const QList<PanelDefinition>& panels) {
                           store.copyButtonsForPaste({panels[0].buttons[0].id});
                           ASSERT_EQ(store.clipboard().size(), 1);
                       }},
        ReadingCommand{"EditingAButtonThatIsNotThere",
                       [](PanelsStore& store, const QList<PanelDefinition>&) {
                           const QUuid missing = QUuid::createUuid();
                           store.setLabelForButton(missing, "Label", {});
                           store.setOutputForButton(missing, QStringLiteral("Output"), {});
                           store.updateButton(missing, "Label", std::nullopt, std::nullopt);
                       }},
        ReadingCommand{"ReconcilingPanelsThatNeedNoRepair",
                       [](PanelsStore& store, const QList<PanelDefinition>& panels) {
                           store.storeCustomInteractiveSpec(InteractivePanelSpec(), panels[0].id);
                           store.reconcileInteractiveSpecs();
                       }},
        ReadingCommand{"SavingWithNothingNew", [](PanelsStore& store, const QList<PanelDefinition>&) { store.save(); }},
        ReadingCommand{"TakingASnapshot",
                       [](PanelsStore& store, const QList<PanelDefinition>&) {
                           EXPECT_EQ(store.backupNow(), PanelsStore::ManualBackup::written);
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
