/*
 * Checks what a mouse click on a button does while the panel is in use: it inserts text, beeps,
 * asks for permission, opens the editor or ends a floating move. The fixture records inserted
 * texts, beeps and alerts, and its clock moves only through advance(), so delays can be tested to
 * the millisecond. An accepted click starts a guard during which further clicks on the same button
 * are ignored, so a test that clicks one button twice has to advance the clock in between.
 */
#include "CanvasFixture.h"

#include "canvas/ButtonEditorSheet.h"
#include "canvas/ViewModeButton.h"

#include "QtPrinting.h"

using namespace std::chrono_literals;

namespace {

class ViewModeButtonTest : public CanvasFixture {
protected:
    void SetUp() override
    {
        // Alpha has an output that differs from its label and Beta has none, so the inserted text
        // tells which button was clicked and which of its texts was used.
        a = button("Alpha", 10, 10, 60, 30, QString("alpha text"));
        b = button("Beta", 100, 10, 60, 30);
        showPanel({a, b});
    }

    // The middle of each button: 10 + 60 / 2 = 40 and 10 + 30 / 2 = 25 for Alpha.
    QPointF inA{40, 25};
    QPointF inB{130, 25};
    // Placeholders until SetUp() assigns the real buttons.
    PanelButton a = button("", 0, 0);
    PanelButton b = button("", 0, 0);
};

} // namespace

TEST_F(ViewModeButtonTest, TheGuardCountsFromTheLastAcceptedClick)
{
    click(inA);
    advance(300ms);
    click(inA);
    EXPECT_EQ(inserted, QStringList{"alpha text"}) << "0.3 s after an accepted click";
    // If the ignored click had started the guard again, the next one would come just 0.2 s into it
    // and be lost.
    advance(200ms);
    click(inA);
    EXPECT_EQ(inserted.size(), 2) << "0.5 s after the accepted click, 0.2 s after the ignored one";

    advance(400ms);
    click(inA);
    EXPECT_EQ(inserted.size(), 2) << "exactly 0.4 s is still inside the guard";
    advance(10ms);
    click(inA);
    EXPECT_EQ(inserted.size(), 3) << "0.41 s";
}

TEST_F(ViewModeButtonTest, EachButtonHasItsOwnGuard)
{
    // No time passes between the two clicks, so a guard shared by the buttons would swallow the
    // second.
    click(inA);
    click(inB);
    EXPECT_EQ(inserted, (QStringList{"alpha text", "Beta"}));
}

TEST_F(ViewModeButtonTest, TheTextIsTheOutputWhenPresentElseTheLabel)
{
    const struct {
        const char* name;
        QString label;
        std::optional<QString> output;
        QStringList inserted;
        int beeps;
    } cases[] = {
        {"no output types the label", "Label", std::nullopt, {"Label"}, 0},
        {"empty output only beeps", "Label", QString(""), {}, 1},
        {"empty label, no output", "", std::nullopt, {}, 1},
        {"spaces are text", "   ", std::nullopt, {"   "}, 0},
        {"a line break is text", "L", QString("\n"), {"\n"}, 0},
        {"variables go to the engine as they are", "BP", QString("BP {{date:yyyy}}{{tab}}ok{{enter}}"),
         {"BP {{date:yyyy}}{{tab}}ok{{enter}}"}, 0},
    };
    // Each case shows a fresh button, whose guard has not started, so the clicks count although
    // the clock stands still. The records add up over the test and are emptied by hand.
    for (const auto& c : cases) {
        inserted.clear();
        beeps = 0;
        showPanel({button(c.label, 10, 10, 60, 30, c.output)});
        click(inA);
        EXPECT_EQ(inserted, c.inserted) << c.name;
        EXPECT_EQ(beeps, c.beeps) << c.name;
    }
}

TEST_F(ViewModeButtonTest, ControlHeldAtTheReleaseInsertsNothingAlsoInSimpleMode)
{
    for (const bool simple : {false, true}) {
        sandbox.settings.setSimpleMode(simple);
        // The press carries no modifier, so it is the state at the release that decides. On macOS
        // Qt reports the Control key as MetaModifier and the Command key as ControlModifier.
        press(inA);
        release(inA, Qt::LeftButton, Qt::MetaModifier);
        EXPECT_TRUE(inserted.isEmpty()) << "simple mode " << simple;
        EXPECT_FALSE(item(a)->isPressed());
    }
    advance(1s);
    click(inA);
    EXPECT_EQ(inserted.size(), 1) << "an ignored Control-click does not start the guard";
}

TEST_F(ViewModeButtonTest, AReleaseAnywhereAfterAPressOnTheButtonClicks)
{
    press(inA);
    EXPECT_TRUE(item(a)->isPressed());
    EXPECT_EQ(item(a)->backgroundOpacity(), 1.0);
    // The pressed button keeps the mouse, so the release reaches it although the pointer is far
    // outside.
    move({300, 500}, Qt::LeftButton);
    release({300, 500});
    EXPECT_FALSE(item(a)->isPressed());
    EXPECT_EQ(inserted, QStringList{"alpha text"});
}

TEST_F(ViewModeButtonTest, AClickWhileAnotherButtonFloatsOnlyEndsTheFloatingMove)
{
    click(inA);
    advance(200ms);
    sandbox.store.setFloatingButtonID(b.id);
    EXPECT_TRUE(item(b)->isFloating());
    // Alpha is still inside its guard at 0.2 s, yet the click ends the floating move, so that case
    // has to be handled before the guard is looked at.
    click(inA);
    EXPECT_EQ(inserted.size(), 1);
    EXPECT_FALSE(sandbox.store.floatingButtonID());
    EXPECT_FALSE(item(b)->isFloating());

    // Had the ending click started the guard, this one would be 0.25 s into it and be ignored.
    advance(250ms);
    click(inA);
    EXPECT_EQ(inserted.size(), 2) << "0.45 s after the last accepted click: the ending click did not count";
}

TEST_F(ViewModeButtonTest, TheFloatingButtonIgnoresClicksAndFollowsADragOfTwoPointsOrMore)
{
    sandbox.store.setFloatingButtonID(b.id);
    click(inB);
    EXPECT_TRUE(inserted.isEmpty());
    EXPECT_EQ(sandbox.store.floatingButtonID(), b.id) << "a click on the floating button itself keeps it floating";

    press(inB);
    move(inB + QPointF(1, 0), Qt::LeftButton);
    EXPECT_EQ(item(b)->floatDrag(), QSizeF(0, 0)) << "1 point is no drag";
    // Past the threshold the drag counts from the press, so the first point is not lost: Beta goes
    // from (100, 10) to (125, 14).
    move(inB + QPointF(25, 4), Qt::LeftButton);
    EXPECT_EQ(item(b)->floatDrag(), QSizeF(25, 4));
    EXPECT_EQ(item(b)->pos(), QPointF(125, 14));
    EXPECT_TRUE(inserted.isEmpty());
}

TEST_F(ViewModeButtonTest, TheFloatingButtonIsDrawnAboveTheOthers)
{
    const QList<ViewModeButton*> before = canvas().viewModeButtons();
    ASSERT_EQ(before.size(), 2);
    EXPECT_EQ(before.last()->button().id, b.id) << "stored order";
    // The list runs from bottom to top, so floating moves Alpha from the first place to the last.
    sandbox.store.setFloatingButtonID(a.id);
    EXPECT_EQ(canvas().viewModeButtons().last()->button().id, a.id);
}

TEST_F(ViewModeButtonTest, HoverMagnifiesByThreeTenthsOfTheSetting)
{
    const struct {
        double setting;
        double scale;
    } cases[] = {{0.5, 1.15}, {1, 1.3}, {0, 1}, {-1, 1}, {std::numeric_limits<double>::quiet_NaN(), 1}, {1e300, 4}};
    // The scale is 1 + 0.3 times the setting, held between 1 and 4: 0.5 gives 1.15 and 1e300 gives
    // 4. Not-a-number needs care, because its comparisons are false and std::clamp() would pass it
    // on.
    for (const auto& c : cases) {
        sandbox.settings.setHoverMagnification(c.setting);
        move(inA);
        ASSERT_TRUE(item(a)->isHovered());
        EXPECT_DOUBLE_EQ(item(a)->hoverScale(), c.scale) << c.setting;
        EXPECT_EQ(item(a)->backgroundOpacity(), 0.95);
        // Moves off the button so that the next case begins with a new hover.
        move({300, 600});
        EXPECT_FALSE(item(a)->isHovered());
        EXPECT_EQ(item(a)->hoverScale(), 1);
        EXPECT_EQ(item(a)->backgroundOpacity(), 0.75);
    }
}

TEST_F(ViewModeButtonTest, WithoutPermissionTheAlertComesHalfASecondLaterAndNothingIsInserted)
{
    permissions.setTrusted(false);
    // The answer is queued before the click, since the alert asks for it as soon as it appears.
    alerts.answerNext("Later");
    click(inA);
    EXPECT_TRUE(inserted.isEmpty());
    advance(499ms);
    EXPECT_TRUE(alerts.requests().isEmpty());
    advance(1ms);
    ASSERT_EQ(alerts.requests().size(), 1);
    const Alert::Request alert = alerts.requests().first();
    EXPECT_EQ(alert.message, "Enable Text Expansion");
    EXPECT_EQ(alert.buttons, (QStringList{"Open Settings", "Later"}));
    EXPECT_EQ(alert.informativeText.split('\n').size(), 8);
    EXPECT_TRUE(alert.informativeText.startsWith(
        "\"Vantrel requires accessibility permission to expand text into other applications\"\n\nTo enable this feature:"));
    EXPECT_EQ(workspace.settingsOpenings(), 0);

    alerts.answerNext("Open Settings");
    // With the 500 ms before the first alert, this click comes a full second after the first one
    // and is past the guard.
    advance(500ms);
    click(inA);
    advance(500ms);
    EXPECT_EQ(alerts.requests().size(), 2) << "every click past the guard schedules its own alert";
    EXPECT_EQ(workspace.settingsOpenings(), 1);
    EXPECT_TRUE(inserted.isEmpty());
}

TEST_F(ViewModeButtonTest, TheAlertStillComesWhenThePanelChangedMeanwhile)
{
    permissions.setTrusted(false);
    click(inA);
    // Takes the clicked button away during the half second, so the delay must not be tied to the
    // life of that button's item.
    showPanel({button("Other", 0, 0)});
    advance(500ms);
    EXPECT_EQ(alerts.requests().size(), 1);
}

TEST_F(ViewModeButtonTest, SimpleModeOpensTheEditorOnASecondaryClickAndLetsPlainClicksThrough)
{
    sandbox.settings.setSimpleMode(true);
    ASSERT_NE(item(a)->secondaryClickCatcher(), nullptr);

    // The editor opens on the output, not on the label, and the click inserts nothing.
    click(inA, Qt::RightButton);
    ASSERT_TRUE(item(a)->isEditingText());
    EXPECT_EQ(item(a)->editorSheet()->title(), "Edit Button");
    EXPECT_EQ(item(a)->editorSheet()->form().text, "alpha text");
    item(a)->editorSheet()->reject();
    EXPECT_FALSE(item(a)->isEditingText());

    click(inB, Qt::LeftButton, Qt::MetaModifier);
    EXPECT_TRUE(item(b)->isEditingText()) << "Control-click";
    item(b)->editorSheet()->reject();

    // The clock has not moved since the secondary click on Alpha, so that click cannot have
    // started the guard. The one text inserted comes from this plain click.
    click(inA);
    EXPECT_EQ(inserted, QStringList{"alpha text"});

    sandbox.settings.setSimpleMode(false);
    EXPECT_EQ(item(a)->secondaryClickCatcher(), nullptr);
}
