/*
 * Tests the menus opened by a secondary click on a button or on the empty canvas, and what their
 * items do to the store. Outside edit mode the tests click, take the popup that is open and
 * trigger an item, then read the selected panel's buttons. For edit mode they build the button
 * menu directly and look at the working buttons, the selection and the undo stack. Later tests
 * cover how the pointer behaves once a menu has closed: where the next click goes and which button
 * is highlighted.
 */
#include "CanvasFixture.h"

#include "canvas/ButtonContextMenu.h"
#include "canvas/ButtonEditorSheet.h"
#include "canvas/ViewModeButton.h"
#include "model/widgets/InspectorColorPanelBridge.h"

#include "QtPrinting.h"

#include <QCursor>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>

using namespace std::chrono_literals;

namespace {

// Separators are left out, so the expected lists hold only what a user can choose, in menu order.
QStringList titles(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            result << action->text();
    }
    return result;
}

// The text must match exactly, including the ellipsis character. A missing item is recorded as a
// failure and gives null, which the choose helpers check before they go on.
QAction* find(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (action->text() == title)
            return action;
    }
    ADD_FAILURE() << "no item " << title.toStdString();
    return nullptr;
}

class ContextMenuTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        // All three are 60 by 30 with gaps between them: A covers 10 to 70 across, B 100 to 160
        // and C 200 to 260. The points clicked in the tests rely on this.
        a = button("A", 10, 10);
        b = button("B", 100, 10);
        c = button("C", 200, 10);
        showPanel({a, b, c});
    }

    void TearDown() override
    {
        // An open popup would take the mouse input of the next test, and the colour panel bridge
        // is shared by the whole process, so both are closed here.
        if (QMenu* open = shownMenu())
            open->close();
        InspectorColorPanelBridge::shared().close();
    }

    // Null when no popup is open, or when the open one is not a menu.
    static QMenu* shownMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Opens the menu of a button on a secondary click and chooses an item in it (or in its
    // submenu); the menu is built and read at that moment, as a user sees it.
    void choose(const PanelButton& on, const QString& item, const QString& subitem = {})
    {
        click({on.x + 5, on.y + 5}, Qt::RightButton);
        QMenu* menu = shownMenu();
        // A failed ASSERT leaves only this helper. The test that called it runs on, but is marked
        // as failed.
        ASSERT_NE(menu, nullptr);
        QAction* action = find(menu, item);
        ASSERT_NE(action, nullptr);
        if (!subitem.isEmpty())
            action = find(action->menu(), subitem);
        ASSERT_NE(action, nullptr);
        // Triggering a disabled action does nothing in Qt, so without this check a wrongly
        // disabled item would show up only as a puzzling result later.
        ASSERT_TRUE(action->isEnabled()) << item.toStdString();
        action->trigger();
        // Triggering an action from code does not close its menu, as a user's click would.
        menu->close();
    }

    // The same menu on the store's working copy in edit mode (the edit-mode tiles carry it).
    void chooseInEditMode(const PanelButton& on, const QString& item, const QString& subitem = {})
    {
        // The menu has no parent, so the pointer here owns it. The ButtonContextMenu is a
        // temporary and is gone when the action runs, so the actions cannot depend on it. Whether
        // an item is enabled is not checked, which lets a test try Paste with an empty clipboard.
        std::unique_ptr<QMenu> menu(ButtonContextMenu(sandbox.store, on, [this] { ++textEdits; }).makeMenu(nullptr));
        QAction* action = find(menu.get(), item);
        ASSERT_NE(action, nullptr);
        if (!subitem.isEmpty())
            action = find(action->menu(), subitem);
        ASSERT_NE(action, nullptr);
        action->trigger();
    }

    // Looks the button up by id, since the test's own copy keeps its old values. If it is gone,
    // that copy is returned so the test can finish after the recorded failure.
    PanelButton stored(const PanelButton& which, const QList<PanelButton>& buttons) const
    {
        for (const PanelButton& candidate : buttons) {
            if (candidate.id == which.id)
                return candidate;
        }
        ADD_FAILURE() << "button gone";
        return which;
    }

    void enterEditMode()
    {
        sandbox.store.setEditing(true);
        sandbox.store.beginEditSession();
    }

    // These only fill the members until SetUp assigns the real buttons, which have other ids.
    PanelButton a = button("", 0, 0);
    PanelButton b = button("", 0, 0);
    PanelButton c = button("", 0, 0);
    // Counts the calls of the text editing callback that chooseInEditMode hands to the menu.
    int textEdits = 0;
};

} // namespace

TEST_F(ContextMenuTest, TheButtonMenuOffersItsItemsWithPasteAndUndoDisabledWhenTheyCannotWork)
{
    click({15, 15}, Qt::RightButton);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), (QStringList{"Edit Text\u2026", "Color", "Size", "Move", "Duplicate", "Copy Button",
                                         "Paste Button", "Undo", "Delete"}));
    // Nothing has been copied or changed yet, so neither item has anything to work on.
    EXPECT_FALSE(find(menu, "Paste Button")->isEnabled());
    EXPECT_FALSE(find(menu, "Undo")->isEnabled());
    EXPECT_EQ(titles(find(menu, "Color")->menu()),
              (QStringList{"Blue", "Green", "Teal", "Orange", "Red", "Pink", "Purple", "Gray", "Custom\u2026"}));
    EXPECT_TRUE(find(find(menu, "Color")->menu(), "Custom\u2026")->icon().isNull());
    EXPECT_FALSE(find(find(menu, "Color")->menu(), "Red")->icon().isNull());
    EXPECT_EQ(titles(find(menu, "Size")->menu()),
              (QStringList{"Small (40 \u00D7 20)", "Medium (60 \u00D7 20)", "Large (80 \u00D7 20)"}));
    EXPECT_TRUE(inserted.isEmpty());
    menu->close();

    // Qt reports the Control key as the Meta modifier on macOS.
    click({15, 15}, Qt::LeftButton, Qt::MetaModifier);
    ASSERT_NE(shownMenu(), nullptr) << "a Control-click opens it too";
    EXPECT_TRUE(inserted.isEmpty());
}

TEST_F(ContextMenuTest, OutsideEditModeAnItemActsOnItsOwnButtonAndOneUndoRestoresIt)
{
    choose(a, "Color", "Red");
    EXPECT_EQ(stored(a, storedButtons()).colorHex, "#EF4444");
    EXPECT_EQ(stored(b, storedButtons()).colorHex, "#3B82F6");
    EXPECT_EQ(sandbox.store.selectedPanel()->buttons, storedButtons()) << "saved into the panel at once";
    choose(a, "Undo");
    // The blue is the colour the fixture gives every button it makes.
    EXPECT_EQ(stored(a, storedButtons()).colorHex, "#3B82F6");
}

TEST_F(ContextMenuTest, SizePresetsKeepTheButtonInsideTheCanvas)
{
    PanelButton edge = button("Edge", 300, 100, 60, 30);
    showPanel({edge});
    choose(edge, "Size", "Large (80 \u00D7 20)");
    const PanelButton resized = storedButtons().first();
    // The button ends at 300 + 60 = 360. At 80 wide it would reach 380, so it moves left to 280
    // and still ends at 360, while its top stays at 100.
    EXPECT_EQ(QRectF(resized.x, resized.y, resized.width, resized.height), QRectF(280, 100, 80, 20));
}

TEST_F(ContextMenuTest, MoveStartsAFloatingMoveThatADragPutsInPlace)
{
    choose(b, "Move");
    EXPECT_EQ(sandbox.store.floatingButtonID(), b.id);
    ASSERT_TRUE(item(b)->isFloating());
    press({130, 25});
    move({155, 25}, Qt::LeftButton);
    release({155, 25});
    // B starts at 100, the drag of 25 takes it to 125, and the 10 point grid rounds that to 130.
    EXPECT_EQ(stored(b, storedButtons()).x, 130) << "25 points right, on the grid";
    // The distance dragged is now part of the stored position. Left in place, it would shift the
    // button a second time.
    EXPECT_EQ(item(b)->floatDrag(), QSizeF(0, 0));
    EXPECT_EQ(sandbox.store.floatingButtonID(), b.id) << "still floating, to be dragged again";
    click({300, 400});
    EXPECT_FALSE(sandbox.store.floatingButtonID());
}

TEST_F(ContextMenuTest, DuplicateAndPasteFloatTheNewButtonAndPasteLandsAtThePointer)
{
    choose(a, "Duplicate");
    ASSERT_EQ(storedButtons().size(), 4);
    EXPECT_EQ(sandbox.store.floatingButtonID(), storedButtons().last().id);
    // Ends the floating move of the duplicate before the next steps.
    click({300, 400});

    choose(c, "Copy Button");
    move({47, 122});
    click({47, 122}, Qt::RightButton);
    ASSERT_NE(shownMenu(), nullptr);
    find(shownMenu(), "Paste Button")->trigger();
    shownMenu()->close();
    ASSERT_EQ(storedButtons().size(), 5);
    // The pointer at (47, 122) is rounded to the grid, which gives (50, 120).
    EXPECT_EQ(QPointF(storedButtons().last().x, storedButtons().last().y), QPointF(50, 120));
    EXPECT_EQ(sandbox.store.floatingButtonID(), storedButtons().last().id);
}

TEST_F(ContextMenuTest, DeleteRemovesTheButtonWithoutAsking)
{
    choose(b, "Delete");
    EXPECT_EQ(storedButtons().size(), 2);
    EXPECT_EQ(item(b), nullptr);
    EXPECT_TRUE(alerts.requests().isEmpty());
}

TEST_F(ContextMenuTest, EditTextOpensTheButtonsSheetAndItsSaveUpdatesTheButton)
{
    choose(a, "Edit Text\u2026");
    // The sheet belongs to the button's item on the canvas, so it is reached through that item.
    ButtonEditorSheet* sheet = item(a)->editorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Button");
    sheet->labelField()->setText("Renamed");
    sheet->save();
    EXPECT_EQ(stored(a, storedButtons()).label, "Renamed");
    EXPECT_FALSE(item(a)->isEditingText());
}

TEST_F(ContextMenuTest, InEditModeASelectedButtonsMenuActsOnTheWholeSelection)
{
    enterEditMode();
    sandbox.store.setSelection({a.id, b.id, c.id});
    // The size is taken after the session and selection are set up, so the check below counts only
    // the step made by the colour change: one for all three buttons.
    const qsizetype undoSteps = sandbox.store.undoStack().size();
    chooseInEditMode(b, "Color", "Red");
    for (const PanelButton& button : sandbox.store.workingButtons())
        EXPECT_EQ(button.colorHex, "#EF4444");
    EXPECT_EQ(sandbox.store.undoStack().size(), undoSteps + 1);
    EXPECT_TRUE(sandbox.store.hasPendingCommit());
}

TEST_F(ContextMenuTest, InEditModeAnUnselectedButtonBecomesTheOnlySelectionBeforeItsItemRuns)
{
    enterEditMode();
    sandbox.store.setSelection({a.id, b.id});
    chooseInEditMode(c, "Duplicate");
    // Four buttons and not five: only C was duplicated, although A and B were selected when its
    // menu was used.
    ASSERT_EQ(sandbox.store.workingButtons().size(), 4);
    const PanelButton copy = sandbox.store.workingButtons().last();
    EXPECT_EQ(QPointF(copy.x, copy.y), QPointF(c.x + 10, c.y + 10));
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{copy.id});

    sandbox.store.setSelection({a.id});
    chooseInEditMode(c, "Undo");
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id}) << "Undo does not touch the selection";
    chooseInEditMode(c, "Paste Button");
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id}) << "nor does Paste with an empty clipboard";

    sandbox.store.setSelection({a.id, b.id});
    // A is part of the selection here, yet editing text narrows it to A alone, unlike a colour,
    // which goes to all selected buttons.
    chooseInEditMode(a, "Edit Text\u2026");
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id});
    EXPECT_EQ(textEdits, 1);

    // The edit-mode menu has no Move item. The empty callback is enough, as no item is triggered.
    std::unique_ptr<QMenu> menu(ButtonContextMenu(sandbox.store, a, {}).makeMenu(nullptr));
    EXPECT_FALSE(titles(menu.get()).contains("Move"));
}

TEST_F(ContextMenuTest, ACustomColourEditTakesOneUndoStepAndStoresOpaqueColours)
{
    choose(a, "Color", "Custom\u2026");
    InspectorColorPanelBridge& bridge = InspectorColorPanelBridge::shared();
    bridge.colorChanged(QColor(10, 20, 30));
    // A second change in the same colour edit adds no further undo step, and the half transparency
    // is dropped when the colour is stored.
    bridge.colorChanged(QColor::fromRgbF(1, 0, 0, 0.5));
    EXPECT_EQ(stored(a, storedButtons()).colorHex, "#FF0000");
    EXPECT_EQ(sandbox.store.quickEditUndoStack().size(), 1);

    choose(b, "Color", "Custom\u2026");
    // Choosing Custom on B has moved the shared bridge to a new target, so this change reaches B
    // only.
    bridge.colorChanged(QColor(0, 255, 0));
    EXPECT_EQ(stored(b, storedButtons()).colorHex, "#00FF00");
    EXPECT_EQ(stored(a, storedButtons()).colorHex, "#FF0000") << "the first edit's targets no longer follow";
    EXPECT_EQ(sandbox.store.quickEditUndoStack().size(), 2);

    // Both Undos are chosen from A's menu, yet they also take back the change to B: undo follows
    // the edits made, not the button clicked.
    choose(a, "Undo");
    choose(a, "Undo");
    EXPECT_EQ(stored(a, storedButtons()).colorHex, "#3B82F6");
    EXPECT_EQ(stored(b, storedButtons()).colorHex, "#3B82F6");
}

TEST_F(ContextMenuTest, TheCanvasMenuMakesANewButtonWhereThePointerWas)
{
    move({47, 122});
    click({47, 122}, Qt::RightButton);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(titles(menu), (QStringList{"New Button\u2026", "Paste Button", "Undo"}));
    EXPECT_FALSE(find(menu, "Paste Button")->isEnabled());
    find(menu, "New Button\u2026")->trigger();
    menu->close();

    // The point is kept as it was clicked. It is rounded to the grid only when the button is made,
    // from (47, 122) to (50, 120).
    EXPECT_EQ(canvas().newButtonPoint(), QPointF(47, 122));
    ButtonEditorSheet* sheet = canvas().newButtonSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "New Button");
    EXPECT_TRUE(sheet->labelField()->text().isEmpty());
    sheet->labelField()->setText("New");
    sheet->save();
    EXPECT_FALSE(canvas().newButtonPoint());
    ASSERT_EQ(storedButtons().size(), 4);
    const PanelButton made = storedButtons().last();
    EXPECT_EQ(made.label, "New");
    EXPECT_EQ(QRectF(made.x, made.y, made.width, made.height), QRectF(50, 120, 60, 30));

    // The other way out: rejecting the sheet clears the pending point and adds no button.
    canvas().requestNewButton({10, 10});
    canvas().newButtonSheet()->reject();
    EXPECT_FALSE(canvas().newButtonPoint());
    EXPECT_EQ(storedButtons().size(), 4);
}

TEST_F(ContextMenuTest, WithoutAnyHoverAPasteLandsAtTheOrigin)
{
    // C has to be copied before the panel is emptied. The copy stays available afterwards.
    sandbox.store.copyButtonsForPaste({c.id});
    showPanel({});
    // The menu is opened by a direct call, so no mouse event updates the tracked pointer. The
    // paste goes to that pointer, still at the origin, and not to where the menu stands.
    canvas().showCanvasMenu(canvas().mapToGlobal(QPoint(200, 300)));
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    find(menu, "Paste Button")->trigger();
    ASSERT_EQ(storedButtons().size(), 1);
    EXPECT_EQ(QPointF(storedButtons().first().x, storedButtons().first().y), QPointF(0, 0));
}

TEST_F(ContextMenuTest, SimpleModeShowsNoMenuOnButtonsOrTheEmptyCanvas)
{
    sandbox.settings.setSimpleMode(true);
    click({15, 15}, Qt::RightButton);
    EXPECT_EQ(shownMenu(), nullptr);
    // In simple mode a secondary click on a button goes straight to its editor sheet.
    EXPECT_TRUE(item(a)->isEditingText());
    item(a)->editorSheet()->reject();
    click({200, 300}, Qt::RightButton);
    EXPECT_EQ(shownMenu(), nullptr);
    EXPECT_EQ(canvas().newButtonSheet(), nullptr);
}

TEST_F(ContextMenuTest, ASecondaryClickOpensAtItsReleaseAndTheNextClickGoesToTheButtonUnderThePointer)
{
    const QPointF inA{15, 15};
    const QPointF inB{105, 15};
    const QPointF emptyCanvas{200, 300};
    const struct {
        const char* name;
        bool simpleMode;
        QPointF at;
        Qt::MouseButton button;
        Qt::KeyboardModifiers modifiers;
    } cases[] = {
        {"button menu, right-click", false, inA, Qt::RightButton, {}},
        {"button menu, Control-click", false, inA, Qt::LeftButton, Qt::MetaModifier},
        {"canvas menu", false, emptyCanvas, Qt::RightButton, {}},
        {"simple mode sheet, right-click", true, inA, Qt::RightButton, {}},
        {"simple mode sheet, Control-click", true, inA, Qt::LeftButton, Qt::MetaModifier},
    };
    // Inside this loop c is the row of the table and hides the fixture's button of that name.
    for (const auto& c : cases) {
        sandbox.settings.setSimpleMode(c.simpleMode);
        // Cleared in each round, so that the check at the end sees only the click on B.
        inserted.clear();
        advance(1s);

        press(c.at, c.button, c.modifiers);
        EXPECT_EQ(shownMenu(), nullptr) << c.name << ": nothing opens while the button is down";
        EXPECT_FALSE(item(a)->isEditingText()) << c.name;
        // The release comes far from the press, at a point outside A, and must still open what the
        // press asked for.
        releaseOnScreen({300, 500}, c.button, c.modifiers);
        // An item still holding the mouse would take the next click, whatever button lies under
        // it.
        EXPECT_EQ(canvas().scene()->mouseGrabberItem(), nullptr) << c.name;
        if (c.simpleMode) {
            ASSERT_TRUE(item(a)->isEditingText()) << c.name;
            item(a)->editorSheet()->reject();
        } else {
            ASSERT_NE(shownMenu(), nullptr) << c.name;
            shownMenu()->close();
        }

        click(inB);
        // Exactly one insertion shows that the first click after closing is neither swallowed nor
        // sent to A.
        EXPECT_EQ(inserted, QStringList{"B"}) << c.name;
    }
}

TEST_F(ContextMenuTest, AfterAMenuCommandOnlyTheButtonUnderThePointerIsHighlighted)
{
    const struct {
        const char* name;
        QPointF pointer;
        bool aHovered;
        bool bHovered;
    } cases[] = {
        {"back on the button", {15, 15}, true, false},
        {"on another button", {105, 15}, false, true},
        {"on the empty canvas", {300, 500}, false, false},
        {"off the canvas", {500, 700}, false, false},
    };
    for (const auto& c : cases) {
        // This sends an event to the viewport and leaves the system cursor where it is, which is
        // why QCursor::setPos is needed for the move made while the menu is open.
        move({15, 15});
        ASSERT_TRUE(item(a)->isHovered());
        click({15, 15}, Qt::RightButton);
        QMenu* menu = shownMenu();
        ASSERT_NE(menu, nullptr);
        // The pointer travels over the open menu, which takes every move on its way.
        QCursor::setPos(canvas().viewport()->mapToGlobal(c.pointer.toPoint()));
        QCoreApplication::processEvents();
        // Copying leaves the panel's buttons as they are, so a change in highlighting comes from
        // the pointer alone.
        find(menu, "Copy Button")->trigger();
        menu->close();
        // Delivers what closing the menu has queued before the highlights are read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(item(a)->isHovered(), c.aHovered) << c.name;
        EXPECT_EQ(item(b)->isHovered(), c.bHovered) << c.name;
    }
}

TEST(ButtonContextMenuTest, SwatchesAreDrawnOnceForThePresetsAndGreyForUnreadableColours)
{
    const QIcon red = ButtonContextMenu::swatchImage("#EF4444");
    // Equal cache keys mean the same icon is handed out again. A colour outside the presets, as in
    // the last check, gets a new icon on each call.
    EXPECT_EQ(red.cacheKey(), ButtonContextMenu::swatchImage("#EF4444").cacheKey());
    const QImage unknown = ButtonContextMenu::swatchImage("not a colour").pixmap(QSize(12, 12), 2).toImage();
    // The centre is taken from the image itself, as its size in pixels depends on the scale of 2
    // asked for above.
    EXPECT_EQ(unknown.pixelColor(unknown.rect().center()), QColor(Qt::gray));
    EXPECT_NE(ButtonContextMenu::swatchImage("#123456").cacheKey(), ButtonContextMenu::swatchImage("#123456").cacheKey());
}

TEST_F(ContextMenuTest, EditTextOfAButtonRemovedWhileItsMenuWasOpenDoesNothing)
{
    click({15, 15}, Qt::RightButton);
    QMenu* menu = shownMenu();
    ASSERT_NE(menu, nullptr);
    QAction* editText = find(menu, "Edit Text\u2026");
    showPanel({button("Other", 200, 200)});
    // Items that were replaced are deleted only when this event is handled, so A's item is really
    // gone before its menu action runs.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    editText->trigger();
    EXPECT_EQ(canvas().viewModeButtons().size(), 1);
    // The late action must not open a sheet on the button that took the old one's place.
    EXPECT_FALSE(canvas().viewModeButtons().first()->isEditingText());
}
