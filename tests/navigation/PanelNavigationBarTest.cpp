/*
 * Drives the navigation bar with synthetic clicks, drags, hovers and wheel turns, and reads back
 * pill geometry, store order, selection, toasts and tooltips. Pills are drawn by the row and are
 * no widgets, so pointer events go to the row at points taken from a pill's geometry. The expected
 * sizes come from one layout: a bar 360 wide leaves 350 for the row, pills measure 92 by 36 at
 * scale 1, and gaps are 6. Where a change reaches the layout through the event queue, the tests
 * process events before measuring.
 */
#include "NavigationFixture.h"
#include "ShownToolTip.h"
#include "WheelTurn.h"

#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"

#include <QAccessible>
#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QTest>
#include <QToolTip>

#include <chrono>
#include <limits>
#include <optional>
#include <utility>

using namespace std::chrono_literals;

namespace {

// Points passed to these helpers are in the row's coordinates, the ones pill geometry uses, and so
// they stay right while the rows scroll.
class PanelNavigationBarTest : public NavigationFixture {
protected:
    // A pill's own drag, carrying `payload`, held over `target` and let go there.
    void dropOnto(DraggablePanelPill* target, const QByteArray& payload)
    {
        QMimeData mime;
        // The payload is the dragged panel's id as UTF-8, under the pills' own type; this is what
        // tells a pill's drag from a dropped file.
        mime.setData(DraggablePanelPill::payloadType, payload);
        const QPoint middle = target->geometry().center();
        QDragEnterEvent enter(middle, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(row(), &enter);
        QDropEvent drop(middle, Qt::MoveAction, &mime, Qt::LeftButton, {});
        QApplication::sendEvent(row(), &drop);
        QApplication::processEvents();
    }

    // The title must belong to a panel shown in navigation, since a hidden one has no pill to
    // click.
    void click(const QString& title) { QTest::mouseClick(row(), Qt::LeftButton, {}, pill(title)->geometry().center()); }

    // The pointer resting at a point of the row: the cursor it shows there, none when the row
    // sets none, and the tooltip it brings up, none when it takes no tooltip there.
    std::pair<std::optional<Qt::CursorShape>, QString> hoverAt(const QPoint& point)
    {
        QMouseEvent move(QEvent::MouseMove, point, row()->mapToGlobal(point), Qt::NoButton, {}, {});
        // The move goes first because the row sets or clears its cursor for the point the pointer
        // has reached.
        QApplication::sendEvent(row(), &move);
        QHelpEvent help(QEvent::ToolTip, point, row()->mapToGlobal(point));
        QApplication::sendEvent(row(), &help);
        // QWidget::cursor() falls back to the parent's cursor when the widget has none, so the
        // attribute is what tells a cursor set on the row from an inherited one.
        const std::optional<Qt::CursorShape> cursor =
            row()->testAttribute(Qt::WA_SetCursor) ? std::optional(row()->cursor().shape()) : std::nullopt;
        // An ignored help event means no tooltip for this point, whatever text QToolTip may still
        // hold from an earlier hover.
        return {cursor, help.isAccepted() ? shownToolTip(QToolTip::text()) : QString()};
    }

    // Whether the whole pill can be seen, not cut by the bar's edge or its window's.
    bool wholly(const DraggablePanelPill* shown) const
    {
        // The visible region is clipped by the widgets around the row, so a single pixel cut off
        // makes the intersection smaller than the pill and the answer false.
        return row()->visibleRegion().intersected(shown->geometry()) == QRegion(shown->geometry());
    }

    // How far the rows have moved up from their place at the top of the bar.
    int scrolled() const { return PanelNavigationBar::topPadding - row()->mapTo(bar.get(), QPoint()).y(); }

    // The left button pressed at a point of the row, moved by `offset` and let go.
    void dragBy(const QPoint& from, const QPoint& offset)
    {
        // The path is fixed in screen coordinates because the row may move under the pointer as it
        // scrolls. Each event maps its point back anew; a local position kept from the press would
        // drift by the distance scrolled.
        const QPoint global = row()->mapToGlobal(from);
        QMouseEvent press(QEvent::MouseButtonPress, from, global, Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(row(), &press);
        // For an offset of -200 the pointer passes -50, -100, -150 and -200, so the scrolling has
        // to add up correctly over several moves.
        for (int step = 1; step <= 4; ++step) {
            const QPoint reached = global + offset * step / 4;
            QMouseEvent move(QEvent::MouseMove, row()->mapFromGlobal(reached), reached, Qt::NoButton, Qt::LeftButton,
                             {});
            QApplication::sendEvent(row(), &move);
        }
        // The release comes where the last move ended and so adds no distance of its own.
        const QPoint end = global + offset;
        QMouseEvent release(QEvent::MouseButtonRelease, row()->mapFromGlobal(end), end, Qt::LeftButton, {}, {});
        QApplication::sendEvent(row(), &release);
    }

    QStringList shownTitles() const
    {
        QStringList titles;
        for (const DraggablePanelPill* shown : pills())
            titles << shown->look().title;
        return titles;
    }
};

} // namespace

TEST_F(PanelNavigationBarTest, APillDroppedOntoAnotherInEditModeMovesItsPanelThereCountingHiddenPanels)
{
    // The dragged panel takes the target's index in the full list, hidden panels included. With
    // "AbCD" and A dropped onto C, index 2: taking A out leaves B, C, D, and putting it back at 2
    // gives B, C, A, D. A panel moved right thus lands behind its target, one moved left before
    // it.
    const struct {
        const char* name;
        QString panels;
        QString dragged;
        QString onto;
        QString order;
    } cases[] = {
        {"first onto third", "ABCD", "A", "C", "BCAD"},
        {"fourth onto second", "ABCD", "D", "B", "ADBC"},
        {"past a hidden panel to the right", "AbCD", "A", "C", "BCAD"},
        {"past a hidden panel to the left", "AbCD", "D", "C", "ABDC"},
        {"onto the neighbour behind a hidden panel", "ABcD", "D", "B", "ADBC"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases end with the same toast text, so one left over from the case before could hide
        // a missing one.
        sandbox.toasts.dismiss();
        open(c.panels);
        sandbox.store.setEditing(true);
        dropOnto(pill(c.onto), idOf(c.dragged).toUtf8());
        EXPECT_EQ(order(), c.order);
        EXPECT_EQ(toast(), "Panel order updated");
        QString saved;
        // Read from the saved panels, so a move that changed just the store in memory would fail
        // here.
        for (const PanelDefinition& panel : sandbox.storedPanels())
            saved += panel.title;
        EXPECT_EQ(saved, c.order);
        EXPECT_FALSE(pill(c.onto)->isDropTarget());
    }
}

TEST_F(PanelNavigationBarTest, DropsThatNameNoOtherPanelOrComeOutsideEditModeChangeNothing)
{
    const struct {
        const char* name;
        bool editing;
        QByteArray payload;
    } cases[] = {
        {"outside edit mode", false, "A"},
        {"onto itself", true, "C"},
        {"an id of no panel", true, "no-such-panel"},
        {"bytes that are not UTF-8", true, QByteArray("\xff\xfe", 2)},
        {"nothing", true, QByteArray()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.toasts.dismiss();
        open("ABC");
        // Outside edit mode the payload is a valid id of another panel, so the mode alone has to
        // stop the move.
        sandbox.store.setEditing(c.editing);
        // A payload of one character is a panel's title and is replaced by that panel's id; the
        // others are sent as they are, because they must name no panel.
        const QByteArray payload = c.payload.size() == 1 ? idOf(QString::fromLatin1(c.payload)).toUtf8() : c.payload;
        dropOnto(pill("C"), payload);
        EXPECT_EQ(order(), "ABC");
        EXPECT_EQ(toast(), QString());
    }
}

TEST_F(PanelNavigationBarTest, OnlyPanelsShownInNavigationHavePillsInListOrderWithTheSelectedOneActive)
{
    open("AbCdE");
    EXPECT_EQ(shownTitles(), QStringList({"A", "C", "E"}));
    sandbox.store.setSelectedPanelID(idOf("C"));
    // Collected as a list, so a second active pill would be noticed as well as a missing one.
    QStringList active;
    for (const DraggablePanelPill* shown : pills()) {
        if (shown->look().isActive)
            active << shown->look().title;
    }
    EXPECT_EQ(active, QStringList({"C"}));

    // A pill stays the same while its panel keeps its id; a panel newly hidden loses it.
    DraggablePanelPill* e = pill("E");
    sandbox.store.setPanelVisibleInNavigation(idOf("C"), false);
    EXPECT_EQ(shownTitles(), QStringList({"A", "E"}));
    // Pointers are compared, so a pill built anew with the same title would not pass. Code holding
    // on to a pill, such as a drag in progress, depends on this.
    EXPECT_EQ(pill("E"), e);
}

TEST_F(PanelNavigationBarTest, AClickSelectsThePanelAndInEditModeStartsANewSessionEvenOnTheSelectedPill)
{
    open("ABC");
    click("B");
    EXPECT_EQ(sandbox.store.selectedPanelID(), idOf("B"));

    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    // Taken after the session has begun, so an increase can come just from the clicks that follow.
    const qint64 session = sandbox.store.editSessionID();
    // B is already selected: the selection cannot change, yet the click has to count as a new
    // session.
    click("B");
    EXPECT_EQ(sandbox.store.selectedPanelID(), idOf("B"));
    EXPECT_GT(sandbox.store.editSessionID(), session);
    click("C");
    EXPECT_EQ(sandbox.store.selectedPanelID(), idOf("C"));
    // The first click raised the number to at least session + 1, so going beyond that takes a
    // further session from this second click.
    EXPECT_GT(sandbox.store.editSessionID(), session + 1);
}

TEST_F(PanelNavigationBarTest, CursorTooltipAndTheDropMarkerFollowEditMode)
{
    open("ABC");
    const QPoint onB = pill("B")->geometry().center();
    EXPECT_EQ(hoverAt(onB), std::make_pair(std::optional(Qt::PointingHandCursor), QString("Click to switch panel")));
    sandbox.store.setEditing(true);
    // No mouse event lies between the mode change and this check: the cursor must change under a
    // pointer that rests on the pill.
    EXPECT_EQ(row()->cursor().shape(), Qt::OpenHandCursor);
    EXPECT_EQ(hoverAt(onB),
              std::make_pair(std::optional(Qt::OpenHandCursor), QString("Click to switch \u2022 Hold to drag")));
    // Between two pills, and on the corner a rounded pill leaves out, there is no pill.
    const QPoint between(pill("B")->geometry().right() + 3, onB.y());
    // QRect::right() is the last pixel inside the pill, so 3 beyond it falls within the gap of 6.
    EXPECT_EQ(hoverAt(between), std::make_pair(std::optional<Qt::CursorShape>(), QString()));
    EXPECT_EQ(hoverAt(pill("B")->geometry().topLeft()), std::make_pair(std::optional<Qt::CursorShape>(), QString()));

    QMimeData mime;
    mime.setData(DraggablePanelPill::payloadType, idOf("A").toUtf8());
    // Five pixels in from the corner the rounded shape is already reached, so the drop target
    // covers the pill up to its edges and not just its middle.
    QDragEnterEvent enter(pill("C")->geometry().topLeft() + QPoint(5, 5), Qt::MoveAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(row(), &enter);
    EXPECT_TRUE(pill("C")->isDropTarget());
    EXPECT_DOUBLE_EQ(pill("C")->scale(), DraggablePanelPill::dropTargetScale);
    // The marker is found by what sets it apart, a visible child of the marker's width; the
    // assertion below keeps a missing one from being dereferenced.
    const QWidget* marker = nullptr;
    for (const QWidget* child : bar->pillRow()->findChildren<QWidget*>()) {
        if (child->isVisible() && child->width() == PanelNavModern::markerWidth)
            marker = child;
    }
    ASSERT_TRUE(marker);
    // Adding 1 to right() gives the marker's outer edge, which ends 4 pixels before C, inside the
    // gap between B and C.
    EXPECT_EQ(marker->geometry().right() + 1, pill("C")->geometry().left() - 4);
    QDragLeaveEvent leave;
    // Leaving has to undo both signs of the target, the marker and the enlarged pill.
    QApplication::sendEvent(row(), &leave);
    EXPECT_FALSE(marker->isVisible());
    EXPECT_DOUBLE_EQ(pill("C")->scale(), 1.0);
}

TEST_F(PanelNavigationBarTest, PillSizesFollowTheScaleAndUnusableScalesFallBackToUsableOnes)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    // Width is 60 + 32 times the scale, height 26 + 10 times, font size 11 + 4 times. At 0.12 that
    // makes 63.84 by 27.2, rounded up to 64 by 28, and 11.48 for the font. Negative scales count
    // as 0, and those that are no finite number as 1. The huge one gives the sizes of scale 4: 60
    // + 128 = 188 and 26 + 40 = 66.
    const struct {
        const char* name;
        double scale;
        QSize pill;
        double fontSize;
        int collapsedHeight;
    } cases[] = {
        {"smallest", 0, {60, 26}, 11, 40},
        {"largest offered", 1, {92, 36}, 15, 50},
        {"half", 0.5, {76, 31}, 13, 45},
        // A pill of 27.2 points takes 28 pixels, and the folded bar shows all of it.
        {"between pixels", 0.12, {64, 28}, 11.48, 42},
        {"not a number", nan, {92, 36}, 15, 50},
        {"infinite", infinity, {92, 36}, 15, 50},
        {"negative", -3, {60, 26}, 11, 40},
        {"huge", 1e12, {188, 66}, 27, 80},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the bar is opened, so the first layout already has to cope with the unusable
        // values.
        sandbox.settings.setNavPillScale(c.scale);
        open("AB");
        EXPECT_EQ(pill("A")->size(), c.pill);
        EXPECT_DOUBLE_EQ(pill("A")->look().fontSize, c.fontSize);
        bar->setExpanded(false);
        // The folded bar is 14 taller than a pill in whole pixels: 28 + 14 = 42 at scale 0.12.
        // Working from 27.2 instead could cut the pill's last pixel.
        EXPECT_EQ(bar->targetHeight(360), c.collapsedHeight);
    }
}

TEST_F(PanelNavigationBarTest, FoldingShowsTheFirstRowOnlyAndAnEmptyBarKeepsItsPaddings)
{
    // Rows are filled while pills and gaps fit in 350: three of 92 take 288 and a fourth would
    // need 386; five of 60 take 324 and a sixth would need 390. Paddings add 20, and rows after
    // the first add their height and a gap. The folded height does not depend on the panels, so an
    // empty bar is lower unfolded, at 20, than folded, at 50.
    const struct {
        const char* name;
        QString panels;
        double scale;
        int expanded;
        int collapsed;
    } cases[] = {
        {"no visible panel", "ab", 1, 20, 50},
        {"one row", "ABC", 1, 56, 50},
        // 350 points hold three pills of 92 at the largest scale and five of 60 at the smallest.
        {"three rows", "ABCDEFG", 1, 56 + 2 * 42, 50},
        {"two rows when smaller", "ABCDEFG", 0, 20 + 26 + 6 + 26, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sandbox.settings.setNavPillScale(c.scale);
        open(c.panels);
        // The height is asked for a given width and must be right at once after folding, with no
        // events processed in between.
        EXPECT_EQ(bar->targetHeight(360), c.expanded);
        bar->setExpanded(false);
        EXPECT_EQ(bar->targetHeight(360), c.collapsed);
    }
}

TEST_F(PanelNavigationBarTest, ChangingTheScaleResizesEveryPillAtOnce)
{
    open("ABCDEFG");
    // The bar is already laid out with three rows of larger pills, so the change has to reach
    // existing pills and wrap them anew into two rows.
    sandbox.settings.setNavPillScale(0);
    QApplication::processEvents();
    for (const DraggablePanelPill* shown : pills())
        EXPECT_EQ(shown->size(), QSize(60, 26));
    EXPECT_EQ(bar->targetHeight(360), 20 + 26 + 6 + 26);
}

TEST_F(PanelNavigationBarTest, APanelWithoutAReadableAccentDrawsItsSelectedPillInBlue)
{
    QList<PanelDefinition> panels{samplePanel("A"), samplePanel("B"), samplePanel("C")};
    // Five digits make no colour, so this panel must end up with the same blue as one without an
    // accent.
    panels[1].accentHex = QStringLiteral("#12345");
    panels[2].accentHex = QStringLiteral("#FF8800");
    openWith(panels);
    EXPECT_EQ(pill("A")->look().accentColor, QColor(0, 122, 255));
    EXPECT_EQ(pill("B")->look().accentColor, QColor(0, 122, 255));
    // The digits are read in pairs as red, green and blue: FF is 255, 88 is 136 and 00 is 0.
    EXPECT_EQ(pill("C")->look().accentColor, QColor(255, 136, 0));
}

TEST_F(PanelNavigationBarTest, ALongTitleShrinksByAtMostATenthAndThenEndsInAnEllipsis)
{
    QList<PanelDefinition> panels{samplePanel("Examination of the left knee after the fall"), samplePanel("Plan")};
    openWith(panels);
    const PanelPill* longPill = pills().first();
    // A tenth off the normal 15 is 13.5, and pixel sizes are whole numbers, so 14 is the smallest
    // that keeps within the limit.
    EXPECT_EQ(longPill->titleFont().pixelSize(), 14);
    EXPECT_TRUE(longPill->shownTitle().endsWith(QChar(0x2026)));
    // Shrinking is settled pill by pill: the short title beside the long one keeps its full size.
    EXPECT_EQ(pills().last()->titleFont().pixelSize(), 15);
    EXPECT_EQ(pills().last()->shownTitle(), "Plan");
}

TEST_F(PanelNavigationBarTest, ThreeHundredPanelsWrapIntoRowsWithoutLosingAPill)
{
    QList<PanelDefinition> panels;
    for (int index = 0; index < 300; ++index)
        panels << samplePanel(QStringLiteral("Panel %1").arg(index));
    openWith(panels);
    EXPECT_EQ(pills().size(), 300);
    // Three pills of 92 to a row of 350 points: 100 rows.
    EXPECT_EQ(bar->targetHeight(360), 20 + 100 * 36 + 99 * 6);
    // The last pill sits in row 99 counted from 0, and rows are a pill and a gap apart, 36 + 6 =
    // 42. This bar is not held to a third of a window, as those from openInWindow are.
    EXPECT_EQ(pills().last()->geometry().top(), 99 * 42);
}

// The launch fills the store while the bar is already on screen: every new pill shows, in its
// row, and the row stays on screen, whether one panel arrives or hundreds.
TEST_F(PanelNavigationBarTest, PanelsArrivingWhileTheBarIsOnScreenAllShowInTheirRows)
{
    // One and two panels leave the first row unfilled; 300 make a hundred rows, with the last
    // pill's top at 299 / 3 * 42 = 99 * 42, the division dropping the remainder.
    for (const int count : {1, 2, 300}) {
        SCOPED_TRACE(count);
        // Starts with no pill at all, so the row has to grow from nothing while it is on screen.
        open("");
        QList<PanelDefinition> panels;
        for (int index = 0; index < count; ++index)
            panels << samplePanel(QStringLiteral("Panel %1").arg(index));
        sandbox.store.setPanels(panels);
        QApplication::processEvents();
        ASSERT_EQ(pills().size(), count);
        EXPECT_TRUE(bar->pillRow()->isVisible());
        // Counts the pills that lie outside the row or have an empty geometry, so hundreds of
        // misplaced ones give a single failure with their number.
        int unplaced = 0;
        for (const DraggablePanelPill* shown : pills())
            unplaced += bar->pillRow()->rect().contains(shown->geometry()) && !shown->geometry().isEmpty() ? 0 : 1;
        EXPECT_EQ(unplaced, 0);
        // Three pills of 92 to a row of 350 points, rows 42 points apart.
        EXPECT_EQ(pills().last()->geometry().top(), (count - 1) / 3 * 42);
    }
}


// The pills are drawn, not widgets: assistive technology still finds one tab per pill, named by
// its panel, selected with it, where it is drawn, and no more once its panel is hidden.
TEST_F(PanelNavigationBarTest, AssistiveTechnologyReadsEveryPillAsATabOfItsPanel)
{
    open("AbCD");
    sandbox.store.setSelectedPanelID(idOf("C"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(row());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    // The hidden B has no tab, so C is child 1 and D child 2.
    ASSERT_EQ(list->childCount(), 3);
    QStringList names;
    QStringList selected;
    for (int index = 0; index < list->childCount(); ++index) {
        QAccessibleInterface* tab = list->child(index);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        // Child, parent and index have to agree, because assistive tools walk the tree in both
        // directions.
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), index);
        names << tab->text(QAccessible::Name);
        if (tab->state().selected)
            selected << tab->text(QAccessible::Name);
    }
    EXPECT_EQ(names, QStringList({"A", "C", "D"}));
    EXPECT_EQ(selected, QStringList({"C"}));
    QAccessibleInterface* c = list->child(1);
    EXPECT_EQ(c->text(QAccessible::Description), "Click to switch panel");
    // Accessible rectangles are in screen coordinates, hence the mapping; the lookup by point
    // below uses the same ones and must come back to the same tab.
    EXPECT_EQ(c->rect(), QRect(row()->mapToGlobal(pill("C")->geometry().topLeft()), pill("C")->size()));
    EXPECT_EQ(list->childAt(c->rect().center().x(), c->rect().center().y()), c);

    sandbox.store.setPanelVisibleInNavigation(idOf("C"), false);
    // A client may keep a tab after its pill is gone, so the old interface has to report itself
    // invalid. D then moves up from index 2 to 1.
    EXPECT_FALSE(c->isValid());
    EXPECT_EQ(list->childCount(), 2);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), "D");
}

// A window holds the rows of a bar of hundreds of panels only in part: the wheel brings the last
// pill into view, and a click there selects its panel.
TEST_F(PanelNavigationBarTest, TheLastOfThreeHundredPillsIsReachedWithTheWheelAndSelected)
{
    openInWindow(numberedPanels(300), 700);
    const DraggablePanelPill* last = pills().last();
    EXPECT_TRUE(wholly(pills().first()));
    EXPECT_FALSE(wholly(last));
    // The count of turns bounds the loop: if scrolling stops short of the last pill, the test
    // fails at the assertion below instead of running on.
    for (int turn = 0; turn < 300 && !wholly(last); ++turn)
        turnWheelOver(bar.get(), 1);
    ASSERT_TRUE(wholly(last));
    EXPECT_FALSE(wholly(pills().first()));
    // The pill's position within the row is the same after scrolling, because the row moves as a
    // whole inside the bar.
    QTest::mouseClick(row(), Qt::LeftButton, {}, last->geometry().center());
    EXPECT_EQ(sandbox.store.selectedPanelID(), idOf("Panel 299"));
}

TEST_F(PanelNavigationBarTest, DraggingBetweenPillsScrollsTheRowsADragFromAPillDoesNot)
{
    openInWindow(numberedPanels(300), 700);
    const QRect first = pills().first()->geometry();
    // Starts 3 pixels past the first pill, in the gap, and moves up by 200: the rows follow the
    // pointer one to one.
    dragBy(QPoint(first.right() + 3, first.center().y()), QPoint(0, -200));
    EXPECT_EQ(scrolled(), 200);
    // The same gesture begun on a pill belongs to that pill, so the 200 already scrolled must stay
    // as they are.
    dragBy(pill("Panel 12")->geometry().center(), QPoint(0, -150));
    EXPECT_EQ(scrolled(), 200);
    // Back past the top it stops at the first row.
    dragBy(QPoint(first.right() + 3, pill("Panel 12")->geometry().center().y()), QPoint(0, 500));
    EXPECT_EQ(scrolled(), 0);
}

// By a click, by the keyboard or by the program: the selected pill comes into view, while a
// folded bar keeps showing its first row.
TEST_F(PanelNavigationBarTest, SelectingAPanelOutOfViewScrollsItsPillIntoView)
{
    openInWindow(numberedPanels(300), 700);
    // The titles lie in rows 99, 50, 0 and 66, so the view has to follow both upwards and
    // downwards, to the ends and into the middle.
    for (const QString title : {"Panel 299", "Panel 150", "Panel 0", "Panel 200"}) {
        SCOPED_TRACE(title.toStdString());
        sandbox.store.setSelectedPanelID(idOf(title));
        QApplication::processEvents();
        EXPECT_TRUE(wholly(pill(title)));
    }
    // Rows wrapped anew for a wider window keep it in view.
    window->setFixedSize(460, 700);
    // At 460 the row is 450 wide and holds four pills, so Panel 200 moves from row 66 to row 50.
    // The old scroll position would leave it out of view.
    QApplication::processEvents();
    EXPECT_TRUE(wholly(pill("Panel 200")));
    window->setFixedSize(360, 700);
    QApplication::processEvents();

    // Moved by the keyboard into a row out of view, the selected pill is followed.
    for (const QString title : {"Panel 0", "Panel 14"}) {
        sandbox.store.setSelectedPanelID(idOf(title));
        QApplication::processEvents();
    }
    // Panel 0 brought the rows back to the top, and Panel 14 in row 4 is in view there without
    // scrolling. The next steps can thus show that the scrolling comes from the move.
    ASSERT_EQ(scrolled(), 0);
    // Three places to the right take the panel from index 14 to 17, into row 5, whose top at 210
    // and height of 36 reach below a bar of 233.
    for (int step = 0; step < 3; ++step)
        sandbox.store.moveSelectedPanelRight();
    QApplication::processEvents();
    EXPECT_EQ(pills().indexOf(pill("Panel 14")), 17);
    EXPECT_TRUE(wholly(pill("Panel 14")));

    bar->setExpanded(false);
    QApplication::processEvents();
    sandbox.store.setSelectedPanelID(idOf("Panel 299"));
    QApplication::processEvents();
    // The rows were scrolled for Panel 14 before folding, so folding has to bring them back to the
    // top and the new selection must leave them there.
    EXPECT_EQ(scrolled(), 0);
    EXPECT_TRUE(wholly(pills().first()));
}

TEST_F(PanelNavigationBarTest, TheUnfoldedBarTakesAtMostAThirdOfItsWindowButAlwaysARow)
{
    // A third of 700 is 233 in whole pixels and a third of 900 is 300. Seven panels need just 20 +
    // 108 + 12 = 140 and take no more. A third of 120 would be 40, less than the 56 that one row
    // needs with its paddings, so the row wins.
    const struct {
        const char* name;
        int panels;
        int windowHeight;
        int expanded;
    } cases[] = {
        {"a third", 300, 700, 233},
        {"a third of a taller window", 300, 900, 300},
        {"all rows when they take less", 7, 700, 20 + 3 * 36 + 2 * 6},
        {"one row in a low window", 300, 120, 20 + 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openInWindow(numberedPanels(c.panels), c.windowHeight);
        EXPECT_EQ(bar->targetHeight(bar->width()), c.expanded);
        // The widget's real height is checked beside the one it reports, so a limit that is
        // computed but not applied would be noticed.
        EXPECT_EQ(bar->height(), c.expanded);
        bar->setExpanded(false);
        // The folded height is not held to a third: in the window of 120 it stays 50 where a third
        // would be 40.
        EXPECT_EQ(bar->targetHeight(bar->width()), 50);
    }
    // The bar follows its window's height.
    openInWindow(numberedPanels(300), 700);
    // Just the window changes, with its width kept, so the new height of 600 / 3 = 200 has to come
    // from the bar following its window.
    window->setFixedSize(360, 600);
    QApplication::processEvents();
    EXPECT_EQ(bar->height(), 200);
}

TEST_F(PanelNavigationBarTest, APillWhoseTitleIsCutShowsItWhollyInItsTooltipBeforeTheHint)
{
    const QString cut = QStringLiteral("Examination of the left knee after the fall");
    // The title comes first, on a line of its own, when the pill shows it shortened; "Plan" fits
    // and gets the hint alone. In the last case the tags are part of the title and are expected
    // back as characters, not as bold text.
    const struct {
        const char* name;
        QString title;
        bool editing;
        QString toolTip;
    } cases[] = {
        {"cut", cut, false, cut + "\nClick to switch panel"},
        {"cut, in edit mode", cut, true, cut + "\nClick to switch \u2022 Hold to drag"},
        {"whole", "Plan", false, "Click to switch panel"},
        {"cut, reading like markup", "<b>" + cut + "</b>", false, "<b>" + cut + "</b>\nClick to switch panel"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        openWith({samplePanel(c.title), samplePanel("Other")});
        // Set after the bar is open, so the hint has to follow the mode at the time of hovering.
        sandbox.store.setEditing(c.editing);
        EXPECT_EQ(hoverAt(pill(c.title)->geometry().center()).second, c.toolTip);
    }
}
