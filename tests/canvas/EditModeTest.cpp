/*
 * Drives the canvas in edit mode with synthetic mouse input and compares the frame stored in the
 * working copy with the tile drawn for it. A test calls edit() to start a session, often select()
 * next, and then clicks or drags. While the mouse is down the tiles alone change; the release
 * stores rounded and clamped frames with one undo step and schedules a commit, which reaches the
 * panels file after the test advances the clock by 300 ms. The expected frames rest on a grid of
 * 10 and a canvas of 360 by 640.
 */
#include "CanvasFixture.h"

#include "canvas/ButtonEditorSheet.h"
#include "canvas/CanvasBackgroundLayer.h"
#include "canvas/EditableTile.h"
#include "canvas/SafeGridBackground.h"
#include "canvas/ViewModeButton.h"
#include "model/widgets/SemanticColors.h"

#include "QtPrinting.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QGraphicsRectItem>
#include <QLineEdit>
#include <QMenu>

using namespace std::chrono_literals;

namespace {

using Corner = EditableTile::Corner;

// frameOf() reads what the store holds and tileOf() gives what is drawn, so a test can tell a drag
// under way from one that has been stored.
class EditModeTest : public CanvasFixture {
protected:
    // Shows the panel and enters edit mode with these buttons as the working copy.
    void edit(const QList<PanelButton>& buttons)
    {
        // The panel comes first because the session takes its working copy from the panel shown.
        showPanel(buttons);
        sandbox.store.setEditing(true);
        sandbox.store.beginEditSession();
    }

    // Replaces the selection instead of adding to it, and does so without the mouse, so that drag
    // tests do not depend on how clicks select.
    void select(const QList<PanelButton>& buttons)
    {
        QSet<QUuid> ids;
        for (const PanelButton& button : buttons)
            ids.insert(button.id);
        sandbox.store.setSelection(ids);
    }

    // A press, a move halfway and a release at `to`, with the button held in between.
    void drag(const QPointF& from, const QPointF& to, Qt::KeyboardModifiers modifiers = {})
    {
        // The modifiers go with the press and the release; the moves in between carry none.
        press(from, Qt::LeftButton, modifiers);
        move((from + to) / 2, Qt::LeftButton);
        move(to, Qt::LeftButton);
        release(to, Qt::LeftButton, modifiers);
    }

    PanelButton working(const PanelButton& button) const
    {
        for (const PanelButton& candidate : sandbox.store.workingButtons()) {
            if (candidate.id == button.id)
                return candidate;
        }
        // ADD_FAILURE marks the test as failed and lets it run on. The fatal macros return without
        // a value and would not compile in a function that has to return one. The caller gets its
        // own copy back.
        ADD_FAILURE() << "no working button " << button.label.toStdString();
        return button;
    }

    // Looks the button up by its id again, because the test's own copy keeps the frame it was made
    // with.
    QRectF frameOf(const PanelButton& button) const
    {
        const PanelButton found = working(button);
        return {found.x, found.y, found.width, found.height};
    }

    EditableTile* tileOf(const PanelButton& button) { return canvas().tile(button.id); }
};

} // namespace

TEST_F(EditModeTest, EnteringEditModeSwapsTheButtonsForTilesInWorkingOrder)
{
    const PanelButton a = button("A", 10, 10);
    const PanelButton b = button("B", 50, 20);
    showPanel({a, b});
    ASSERT_EQ(canvas().viewModeButtons().size(), 2);
    EXPECT_EQ(canvas().viewModeButtons()[1]->pos(), QPointF(50, 20)) << "a button is drawn where it is stored";
    EXPECT_TRUE(canvas().tiles().isEmpty());
    EXPECT_EQ(canvas().editBackground(), nullptr);

    // The same two steps as in edit(), taken by hand here so that the view-mode state before them
    // can be checked.
    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    EXPECT_TRUE(canvas().viewModeButtons().isEmpty());
    ASSERT_EQ(canvas().tiles().size(), 2);
    EXPECT_EQ(canvas().tiles()[0]->button().id, a.id);
    EXPECT_LT(canvas().tiles()[0]->zValue(), canvas().tiles()[1]->zValue()) << "later buttons lie above";
    EXPECT_EQ(canvas().tiles()[1]->pos(), QPointF(50, 20));
    ASSERT_NE(canvas().editBackground(), nullptr);
    EXPECT_DOUBLE_EQ(canvas().grid()->opacity(), 1.0);

    sandbox.store.setEditing(false);
    EXPECT_TRUE(canvas().tiles().isEmpty());
    EXPECT_EQ(canvas().editBackground(), nullptr);
    EXPECT_EQ(canvas().viewModeButtons().size(), 2);
}

TEST_F(EditModeTest, AClickSelectsATileAndControlClickTogglesIt)
{
    const PanelButton a = button("A", 10, 10);
    const PanelButton b = button("B", 100, 10);
    edit({a, b});
    click({20, 20});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id});
    click({110, 20}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.selection(), (QSet<QUuid>{a.id, b.id})) << "Control-click adds";
    click({20, 20}, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{b.id}) << "and removes";
    click({20, 20});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id}) << "a plain click selects only that tile";
    // A covers x 10 to 70 and y 10 to 40, so this point is 5 left of its edge and 15 above or
    // below its left corners.
    click({5, 25});
    EXPECT_TRUE(sandbox.store.selection().isEmpty()) << "beside a selected tile, between its handles, is the canvas";
    click({20, 20});
    click({200, 300});
    EXPECT_TRUE(sandbox.store.selection().isEmpty()) << "a click on the empty canvas clears the selection";
}

TEST_F(EditModeTest, CornerDragsResizeOnTheGridAsTheExamplesSay)
{
    struct Case {
        const char* name;
        QRectF frame;
        Corner corner;
        QSizeF translation;
        QRectF expected;
    };
    // Origin and size are rounded to 10 separately, the size is at least 20, and the origin is
    // held on the canvas. In the first case the left edge goes to 15 and the width to 45, stored
    // as 20 and 50, so the right edge moves from 60 to 70. At the right edge the width becomes 90
    // and x drops from 290 to 360 - 90 = 270. Past the opposite edge x takes the whole 100 while
    // the width is raised to 20. A frame larger than the canvas starts at 0 and keeps its size.
    const Case cases[] = {
        {"top left by (15, 0)", {0, 0, 60, 30}, Corner::tl, {15, 0}, {20, 0, 50, 30}},
        {"bottom right by (-100, -100)", {0, 0, 60, 30}, Corner::br, {-100, -100}, {0, 0, 20, 20}},
        {"bottom right at the right edge", {290, 0, 60, 30}, Corner::br, {30, 0}, {270, 0, 90, 30}},
        {"top right upwards", {100, 100, 60, 30}, Corner::tr, {12, -26}, {100, 70, 70, 60}},
        {"bottom left past the opposite edge", {100, 100, 60, 30}, Corner::bl, {100, 0}, {200, 100, 20, 30}},
        {"a drag of (3, 3)", {100, 100, 60, 30}, Corner::br, {3, 3}, {100, 100, 60, 30}},
        {"bottom right far outside", {100, 100, 60, 30}, Corner::br, {5000, 5000}, {0, 0, 5060, 5030}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PanelButton tile = button("T", c.frame.x(), c.frame.y(), c.frame.width(), c.frame.height());
        // Each pass starts a new session with an empty undo stack, so the count of 1 below belongs
        // to this drag alone.
        edit({tile});
        select({tile});
        // One point inside the handle: QTest takes the viewport's (0, 0) for its middle.
        const QPointF grip =
            QPointF(c.corner == Corner::tl || c.corner == Corner::bl ? c.frame.left() : c.frame.right(),
                    c.corner == Corner::tl || c.corner == Corner::tr ? c.frame.top() : c.frame.bottom()) +
            QPointF(1, 1);
        // The offset of one point is in both ends and cancels out, so the translation is exactly
        // the one in the table.
        drag(grip, grip + QPointF(c.translation.width(), c.translation.height()));

        EXPECT_EQ(frameOf(tile), c.expected);
        // The step is taken even when rounding gives the old frame back: (3, 3) makes 63 by 33,
        // which is stored as 60 by 30.
        EXPECT_EQ(sandbox.store.undoStack().size(), 1) << "one undo step for the whole drag";
        EXPECT_EQ(sandbox.store.lastEditedButtonID(), tile.id);
        EXPECT_FALSE(tileOf(tile)->resizingCorner());
        EXPECT_EQ(tileOf(tile)->pos(), c.expected.topLeft()) << "the live resize ended";
        // The commit is delayed, so the file is read after the clock has moved on.
        advance(300ms);
        ASSERT_EQ(sandbox.storedPanels().size(), 1);
        const PanelButton saved = sandbox.storedPanels().first().buttons.first();
        EXPECT_EQ(QRectF(saved.x, saved.y, saved.width, saved.height), c.expected) << "committed and saved";
    }
}

TEST_F(EditModeTest, TheDraggedEdgeFollowsThePointerUntilTheSmallestSize)
{
    const PanelButton a = button("A", 100, 100, 60, 30);
    edit({a});
    select({a});
    press({100, 100});
    // Live sizes are not rounded to the grid: the pointer is (15, 5) from the corner, which leaves
    // 60 - 15 = 45 by 30 - 5 = 25.
    move({115, 105}, Qt::LeftButton);
    EXPECT_EQ(tileOf(a)->resizingCorner(), Corner::tl);
    EXPECT_EQ(tileOf(a)->liveSize(), QSizeF(45, 25));
    EXPECT_EQ(tileOf(a)->pos(), QPointF(115, 105));
    // A shift of 90 would leave a width of -30. The width stops at 20 and the left edge at 160 -
    // 20 = 140, so the right edge stays still, while the height goes on following the pointer.
    move({190, 105}, Qt::LeftButton);
    EXPECT_EQ(tileOf(a)->liveSize(), QSizeF(20, 25));
    EXPECT_EQ(tileOf(a)->pos(), QPointF(140, 105)) << "stops where the tile would fall below 20";
    EXPECT_EQ(frameOf(a), QRectF(100, 100, 60, 30)) << "nothing stored during the drag";
    release({190, 105});
}

TEST_F(EditModeTest, AResizeOfAButtonDeletedMeanwhileChangesNothing)
{
    const PanelButton a = button("A", 0, 0);
    const PanelButton b = button("B", 100, 100);
    edit({a, b});
    // Fetched while A is still in the working copy, since the lookup goes by id.
    EditableTile* tile = tileOf(a);
    sandbox.store.setWorkingButtons({b});
    // The resize has to find its button in the store before it changes anything; otherwise it
    // would leave an undo step and a pending commit for a button that is gone. setWorkingButtons()
    // causes neither by itself, which the checks below rely on.
    tile->commitResize(Corner::br, {30, 30});
    EXPECT_TRUE(sandbox.store.undoStack().isEmpty());
    EXPECT_EQ(sandbox.store.workingButtons(), QList<PanelButton>{b});
    EXPECT_FALSE(sandbox.store.hasPendingCommit());
}

TEST_F(EditModeTest, HandlesAreGreenOnTheReferenceButtonOfASelectionOfTwoOrMore)
{
    const PanelButton a = button("A", 0, 0);
    const PanelButton b = button("B", 100, 100);
    edit({a, b});
    select({a});
    // The resize makes A the last edited button, which makes it the reference once two are
    // selected. It also takes A's bottom right corner from (60, 30) to (80, 30), the point sampled
    // below.
    drag({60, 30}, {80, 30});
    const QColor accent = SemanticColors::accent(QApplication::palette());
    EXPECT_EQ(tileOf(a)->handleColor(QApplication::palette()), accent) << "only that button selected";
    select({a, b});
    EXPECT_NE(tileOf(a)->handleColor(QApplication::palette()), accent);
    EXPECT_EQ(tileOf(b)->handleColor(QApplication::palette()), accent);
    // The sample below is read in device pixels, so it expects one pixel for each point of the
    // canvas.
    const QImage shown = canvas().grab().toImage();
    EXPECT_EQ(shown.pixelColor(80, 30), tileOf(a)->handleColor(QApplication::palette()))
        << "the handle is drawn on the corner";
}

namespace {

// Three selected tiles and one more.
class GroupDragTest : public EditModeTest {
protected:
    void SetUp() override
    {
        edit({a, b, c, d});
        // D stays out of the selection, so a test can check that it is left behind or drag it
        // alone.
        select({a, b, c});
    }

    // These are built before SetUp() runs and after the fixture base, whose button() they call.
    const PanelButton a = button("A", 10, 10);
    const PanelButton b = button("B", 100, 10);
    const PanelButton c = button("C", 10, 100);
    const PanelButton d = button("D", 200, 200);
};

} // namespace

TEST_F(GroupDragTest, DraggingASelectedTileMovesTheWholeSelectionOnTheGrid)
{
    press({20, 20});
    move({30, 30}, Qt::LeftButton);
    // The pointer is now (14, 17) from the press, so B is drawn at (114, 27), off the grid. The
    // release rounds the translation to (10, 20), which puts B at (110, 30).
    move({34, 37}, Qt::LeftButton);
    EXPECT_TRUE(canvas().groupDrag().isDragging);
    EXPECT_EQ(tileOf(b)->pos(), QPointF(114, 27)) << "selected tiles follow the drag live";
    EXPECT_EQ(tileOf(d)->pos(), QPointF(200, 200));
    EXPECT_EQ(frameOf(a).topLeft(), QPointF(10, 10)) << "nothing stored during the drag";
    release({34, 37});

    EXPECT_FALSE(canvas().groupDrag().isDragging);
    EXPECT_EQ(frameOf(a).topLeft(), QPointF(20, 30));
    EXPECT_EQ(frameOf(b).topLeft(), QPointF(110, 30));
    EXPECT_EQ(frameOf(c).topLeft(), QPointF(20, 120));
    EXPECT_EQ(frameOf(d).topLeft(), QPointF(200, 200));
    // The tile gives up its live offset and returns to the stored frame.
    EXPECT_EQ(tileOf(b)->pos(), QPointF(110, 30));
    EXPECT_EQ(sandbox.store.undoStack().size(), 1);
    EXPECT_TRUE(sandbox.store.hasPendingCommit());
}

TEST_F(GroupDragTest, DraggingAnUnselectedTileMakesItTheOnlySelectionAndMovesItAlone)
{
    // D moves by (20, 40). A was selected until the press and must stay where it is, so the
    // selection has to change before the move begins.
    drag({210, 210}, {230, 250});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{d.id});
    EXPECT_EQ(frameOf(d).topLeft(), QPointF(220, 240));
    EXPECT_EQ(frameOf(a).topLeft(), QPointF(10, 10));
}

TEST_F(EditModeTest, AGroupMoveRoundsTheTranslationAndKeepsButtonsOnTheCanvas)
{
    struct Case {
        QSizeF translation;
        QPointF expected;
    };
    // Halves round away from zero: 15 becomes 20 and -15 becomes -20, while (14, -16) becomes (10,
    // -20). The last case is held at 0 on the left and at 640 - 30 = 610 at the bottom.
    const Case cases[] = {
        {{14, -16}, {110, 80}}, {{15, 0}, {120, 100}}, {{-15, 0}, {80, 100}}, {{-1000, 5000}, {0, 610}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.translation.width() << ", " << c.translation.height());
        const PanelButton a = button("A", 100, 100);
        edit({a});
        select({a});
        // Called directly, without a drag, so that the exact translation reaches the rounding.
        canvas().commitGroupMove(c.translation);
        EXPECT_EQ(frameOf(a).topLeft(), c.expected);
        EXPECT_EQ(sandbox.store.undoStack().size(), 1);
    }

    const PanelButton edge = button("Edge", 290, 0);
    const PanelButton wide = button("Wide", 0, 100, 400, 30);
    edit({edge, wide});
    select({edge, wide});
    // The limits apply to each button by itself, so the spacing within a group can change. Edge
    // would reach 310 and stops at 360 - 60 = 300, while Wide has no room to move.
    canvas().commitGroupMove({20, 0});
    EXPECT_EQ(frameOf(edge).x(), 300);
    EXPECT_EQ(frameOf(wide).x(), 0) << "a button wider than the canvas always ends at 0";

    // The stack still holds the one step of the call before, since 4.9 rounds to 0 both ways.
    canvas().commitGroupMove({4.9, 4.9});
    EXPECT_EQ(sandbox.store.undoStack().size(), 1) << "a translation that rounds to nothing takes no step";
    EXPECT_EQ(frameOf(edge).x(), 300);
}

TEST_F(EditModeTest, TheMarqueeSelectsWhatItCrossesAndNeverEmptiesTheSelection)
{
    const PanelButton a = button("A", 40, 40, 30, 30);
    const PanelButton b = button("B", 100, 100, 30, 30);
    const PanelButton touching = button("Touch", 130, 40, 30, 30);
    edit({a, b, touching});

    // The press at y 135 is below B, which ends at 130, so it starts on the empty canvas. The
    // rectangle covers x 50 to 125 and y 50 to 135 and stops short of the third tile at x 130.
    drag({125, 135}, {50, 50});
    EXPECT_EQ(sandbox.store.selection(), (QSet<QUuid>{a.id, b.id})) << "a reversed rectangle selects alike";
    EXPECT_FALSE(canvas().marqueeRect());
    EXPECT_FALSE(canvas().marqueeItem()->isVisible());

    select({b});
    // Unlike a click on the same empty spot, which would clear the selection.
    drag({200, 300}, {300, 400});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{b.id}) << "a marquee over nothing keeps the selection";

    select({a});
    // The lower edge at y 100 is B's upper edge, and A ends at y 70. Nothing is crossed, so A
    // stays selected.
    drag({50, 80}, {130, 100});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id}) << "a frame that only touches is not crossed";

    // QRectF::intersects() is false for a rectangle without width, so the crossing check cannot
    // rest on it alone. Here x 145 lies between the tile's edges at 130 and 160.
    drag({145, 10}, {145, 80});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{touching.id}) << "a marquee of no width crosses what it lies on";
}

TEST_F(EditModeTest, TheMarqueeIsDrawnWhileUnderWayAndStartsOnlyAfterFivePoints)
{
    const PanelButton a = button("A", 40, 40, 30, 30);
    edit({a});
    press({200, 200});
    // (3, 3) is about 4.2 points away from the press, short of the five that are needed.
    move({203, 203}, Qt::LeftButton);
    EXPECT_FALSE(canvas().marqueeRect());
    // Once started, the marquee reaches back to the press at (200, 200), not to the point where it
    // passed the threshold, and its width and height are positive although the drag goes up and
    // left.
    move({60, 60}, Qt::LeftButton);
    EXPECT_EQ(canvas().marqueeRect(), QRectF(60, 60, 140, 140));
    EXPECT_TRUE(canvas().marqueeItem()->isVisible());
    EXPECT_EQ(canvas().marqueeItem()->rect(), QRectF(60, 60, 140, 140));
    release({60, 60});
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{a.id});

    // A is still selected from the marquee above, so the empty selection is the work of this tap.
    drag({200, 200}, {203, 203});
    EXPECT_TRUE(sandbox.store.selection().isEmpty()) << "a press that moved less than five points is a tap";
}

TEST_F(EditModeTest, FiveHundredSelectedButtonsMoveTogether)
{
    QList<PanelButton> buttons;
    // Ten columns 30 apart and fifty rows 12 apart: the last button stands at (270, 588), and at
    // 20 by 10 none of them overlap.
    for (int i = 0; i < 500; ++i)
        buttons.append(button(QString::number(i), (i % 10) * 30, (i / 10) * 12, 20, 10));
    edit(buttons);
    sandbox.store.selectAll();
    drag({5, 5}, {25, 5});
    EXPECT_EQ(sandbox.store.undoStack().size(), 1);
    advance(300ms);
    const QList<PanelButton> saved = sandbox.storedPanels().first().buttons;
    ASSERT_EQ(saved.size(), 500);
    // The fatal checks stop at the first bad button instead of reporting up to 500 of them.
    for (const PanelButton& stored : saved) {
        ASSERT_GE(stored.x, 0);
        ASSERT_LE(stored.x + stored.width, 360);
    }
}

TEST_F(EditModeTest, ATilesMenuEditsItsTextThroughTheEditButtonSheet)
{
    const PanelButton a = button("A", 10, 10);
    const PanelButton b = button("B", 100, 10);
    edit({a, b});
    select({b});
    // The menu has to open without blocking: a QMenu run with exec() would keep this click from
    // returning.
    click({20, 20}, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{b.id}) << "opening the menu selects nothing yet";
    QAction* editText = nullptr;
    for (QAction* action : menu->actions()) {
        // The text ends in the single ellipsis character, so three dots would not match.
        if (action->text() == "Edit Text\u2026")
            editText = action;
    }
    ASSERT_NE(editText, nullptr);
    // trigger() runs the action but does not close the menu, so the popup is closed by hand before
    // the sheet is used.
    editText->trigger();
    menu->close();

    ButtonEditorSheet* sheet = tileOf(a)->editorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Button");
    sheet->labelField()->setText("Renamed");
    // The change goes to A although B is selected, because the sheet belongs to the tile whose
    // menu was opened.
    sheet->save();
    EXPECT_EQ(working(a).label, "Renamed");
    EXPECT_FALSE(tileOf(a)->isEditingText());
}

TEST_F(EditModeTest, ATileShowsItsPictureOpaqueUnlessPreviewsAreOff)
{
    // The folder is deleted with its contents when this object goes, so it has to live until the
    // last grab.
    QTemporaryDir folder;
    // Two to one like the tile of 80 by 40, so the picture covers the tile whether it is fitted or
    // filled.
    QImage green(40, 20, QImage::Format_ARGB32);
    green.fill(Qt::green);
    const QString path = QDir(folder.path()).filePath("green.png");
    ASSERT_TRUE(green.save(path));
    PanelButton picture = button("Pic", 10, 10, 80, 40);
    picture.setImagePath(path);
    const PanelButton plain = button("Plain", 100, 10, 80, 40);
    edit({picture, plain});
    // Events are processed before the grab so that updates still queued, such as those after a
    // changed setting, have reached the canvas.
    auto pixel = [this](const QPoint& point) {
        QApplication::processEvents();
        return canvas().grab().toImage().pixelColor(point);
    };
    EXPECT_EQ(pixel({50, 30}), QColor(Qt::green));
    // A translucent face would mix with what lies behind it and miss the exact colour.
    EXPECT_EQ(pixel({110, 20}), plain.cachedBackgroundColor()) << "the face is opaque, without hover states";
    sandbox.settings.setShowImageButtonPreviews(false);
    EXPECT_EQ(pixel({20, 20}), picture.cachedBackgroundColor()) << "the label face instead";
}
