#include "ViewFixture.h"

#include "interactive/views/InteractivePanelsCommands.h"
#include "store/PanelsStore.h"

#include <QTest>

namespace {

PanelDefinition panelOf(const QString& title, PanelKind kind, bool hidden = false)
{
    PanelDefinition panel = samplePanel(title, 0);
    panel.kind = kind;
    panel.isHiddenFromNavigation = hidden;
    return panel;
}

QStringList itemsOf(const QMenu& menu)
{
    QStringList items;
    for (QAction* action : menu.actions()) {
        QString item = action->text();
        if (action->isCheckable())
            item += action->isChecked() ? QStringLiteral(" [on]") : QStringLiteral(" [off]");
        if (!action->isEnabled())
            item += QStringLiteral(" (inert)");
        items << item;
    }
    return items;
}

} // namespace

class PanelsMenuTest : public ViewFixture {
protected:
    void load(const QList<PanelDefinition>& panels)
    {
        sandbox.writePanels(panels);
        sandbox.load();
    }
};

TEST_F(PanelsMenuTest, OnlyStandardPanelsGiveTheTwoNotices)
{
    load({panelOf(QStringLiteral("Notes"), PanelKind::standard)});
    InteractivePanelsCommands menu(sandbox.store);
    EXPECT_EQ(menu.title(), QStringLiteral("Interactive Panels"));
    EXPECT_EQ(itemsOf(menu), (QStringList{QStringLiteral("No interactive panels installed (inert)"),
                                          QStringLiteral("Import a .ivtp file to add one (inert)")}));
}

TEST_F(PanelsMenuTest, ListsInteractiveAndQuestionnairePanelsInStoreOrder)
{
    load({panelOf(QStringLiteral("Exam"), PanelKind::interactive),
          panelOf(QStringLiteral("Notes"), PanelKind::standard),
          panelOf(QStringLiteral("Screen & Score"), PanelKind::questionnaire, true),
          panelOf(QStringLiteral("Exam"), PanelKind::interactive)});
    InteractivePanelsCommands menu(sandbox.store);
    EXPECT_EQ(itemsOf(menu), (QStringList{QStringLiteral("Installed Interactive Panels (inert)"), QStringLiteral("Exam [on]"),
                                          QStringLiteral("Screen && Score [off]"), QStringLiteral("Exam [on]")}));
}

TEST_F(PanelsMenuTest, ToggleChangesVisibilityOneTurnLater)
{
    load({panelOf(QStringLiteral("Notes"), PanelKind::standard),
          panelOf(QStringLiteral("Exam"), PanelKind::interactive, true),
          panelOf(QStringLiteral("Exam"), PanelKind::interactive)});
    const QString selected = sandbox.store.selectedPanelID().value_or(QString());
    InteractivePanelsCommands menu(sandbox.store);
    // The second "Exam" toggles its own panel.
    menu.actions().at(2)->trigger();
    EXPECT_TRUE(sandbox.store.panels().at(1).isHiddenFromNavigation);
    QTRY_VERIFY(sandbox.store.panels().at(1).isHiddenFromNavigation == false);
    EXPECT_FALSE(sandbox.store.panels().at(2).isHiddenFromNavigation);
    EXPECT_EQ(sandbox.store.selectedPanelID().value_or(QString()), selected);
    // The menu was rebuilt with the stored state.
    EXPECT_EQ(itemsOf(menu).at(1), QStringLiteral("Exam [on]"));
}
