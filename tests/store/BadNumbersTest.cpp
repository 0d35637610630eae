/*
 * Feeds the store's commands NaN, infinite, zero and negative numbers, first outside edit mode and
 * then inside it, and checks after each command that both the working copy and the panel hold
 * finite numbers. All commands run on the same panel, so whatever one leaves behind is the next
 * one's input. Sizes and the saved file are compared once, at the end.
 */
#include "EditingFixture.h"

#include <cmath>
#include <functional>
#include <limits>

namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// A font size counts only if the button has one. An empty list passes.
bool allFinite(const QList<PanelButton>& buttons)
{
    for (const PanelButton& b : buttons) {
        if (!std::isfinite(b.x) || !std::isfinite(b.y) || !std::isfinite(b.width) || !std::isfinite(b.height)
            || (b.fontSize() && !std::isfinite(*b.fontSize())))
            return false;
    }
    return true;
}

class BadNumbersTest : public EditingFixture {};

// A non-number written into a panel would make every later save fail, and with it every edit
// after it. Commands given one change nothing; grid steps that cannot divide leave values as
// they are; sizes written straight into a panel keep the smallest size a commit allows.
TEST_F(BadNumbersTest, NumbersThatAreNotFiniteNeverReachThePanels)
{
    const PanelButton a = makeButton(10, 10), b = makeButton(100, 100);
    load({panelWith({a, b})});
    // Each command asks the store for its selection when it runs, not when the table is built, so
    // it sees the selection the loop has just set. Most entries pair one bad argument with good
    // ones, so that each argument is tested by itself. The finite but tiny or negative sizes are
    // there for the check of the smallest size at the end.
    const std::function<void(PanelsStore&)> commands[] = {
        [](PanelsStore& s) { s.paste(nan, 10); },
        [](PanelsStore& s) { s.paste(QPointF(inf, 0), 10); },
        [](PanelsStore& s) { s.paste(QPointF(10, 10), nan); },
        [](PanelsStore& s) { s.paste(QPointF(10, 10), 0); },
        [](PanelsStore& s) { s.addButton(nan, 30); },
        [](PanelsStore& s) { s.addButton(-inf, 30); },
        [](PanelsStore& s) { s.addButton(-50, 0); },
        [](PanelsStore& s) { s.setSize(-40, 5, s.selection(), 10); },
        [](PanelsStore& s) { s.addButton(QStringLiteral("x"), std::nullopt, std::nullopt, QPointF(nan, 0), 10); },
        [](PanelsStore& s) { s.addButton(QStringLiteral("x"), std::nullopt, std::nullopt, QPointF(5, 5), -10); },
        [](PanelsStore& s) { s.duplicateSelection(inf, 0); },
        [](PanelsStore& s) { s.duplicateButtons(s.selection(), 0, nan); },
        [](PanelsStore& s) { s.snapToGrid(0); },
        [](PanelsStore& s) { s.snapToGrid(nan); },
        [](PanelsStore& s) { s.snapToGrid(inf); },
        [](PanelsStore& s) { s.removeOverlaps(inf); },
        [](PanelsStore& s) { s.removeOverlaps(nan); },
        [](PanelsStore& s) { s.resizeSelection(nan, 20, 10); },
        [](PanelsStore& s) { s.resizeSelection(40, 20, 0); },
        [](PanelsStore& s) { s.setSize(inf, 20, s.selection(), 10); },
        [](PanelsStore& s) { s.setSize(40, 20, s.selection(), nan); },
        [](PanelsStore& s) { s.adjustFontSizeForSelection(nan); },
        [](PanelsStore& s) { s.adjustFontSizeForSelection(-inf); },
        [](PanelsStore& s) { s.setFontSizeForSelection(nan); },
        [](PanelsStore& s) { s.resolveOverlaps(s.selection(), QSizeF(nan, 640), 10); },
        [](PanelsStore& s) { s.resolveOverlaps(s.selection(), QSizeF(360, 640), inf); },
        [](PanelsStore& s) { s.startFloatingMove(s.selection().values().first()); s.moveFloatingButton({nan, 10}, 10); },
        [](PanelsStore& s) { s.moveFloatingButton({10, 10}, 0); },
    };
    for (const bool editing : {false, true}) {
        store.setEditing(editing);
        store.beginEditSession();
        for (const auto& command : commands) {
            // Set anew for each command, since adding or pasting can change the selection. The
            // floating move takes the first selected id and would have nothing to take from an
            // empty selection.
            store.setSelection({a.id});
            store.setClipboard({b});
            command(store);
            EXPECT_TRUE(allFinite(store.workingButtons()));
            EXPECT_TRUE(allFinite(store.panels()[0].buttons));
        }
        // Lets the delayed save run while the edit session is still open, so the edits made in it
        // reach the panel and the file.
        settle();
        store.setEditing(false);
        store.endEditSession();
    }
    // By now the panel also holds the buttons the commands added, and the limit applies to those
    // as well.
    for (const PanelButton& button : store.panels()[0].buttons) {
        EXPECT_GE(button.width, PanelsStore::minimumButtonSize);
        EXPECT_GE(button.height, PanelsStore::minimumButtonSize);
    }
    // Saving still works: the file holds what the store holds.
    EXPECT_EQ(stored()[0].buttons, store.panels()[0].buttons);
}

} // namespace
