/*
 * Checks how text dragged onto the canvas becomes a button. The text is a JSON template,
 * optionally followed by a width and a height behind "||" separators. TemplateDropPayload::read()
 * parses it, and createButtonFromTemplateDrop() centres the new button on the drop point, selects
 * it and saves it at once with one undo step. Drags and drops are taken in edit mode only, and
 * handleDrop() leaves the creation to the event loop, so a test has to process events before it
 * looks for the button.
 */
#include "CanvasFixture.h"

#include "canvas/DropTargetOverlay.h"
#include "canvas/EditableTile.h"
#include "canvas/TemplateDropPayload.h"

#include "QtPrinting.h"

#include <QApplication>
#include <QDropEvent>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>

using namespace std::chrono_literals;

namespace {

// The sizes of 999 are decoys: a button's size has to come from the text behind the JSON or from
// the default, so 999 in a result would show that the wrong one was read. Entries in `extra`
// replace those of the same name, because insert() overwrites.
QString templateJson(const QString& label, QJsonObject extra = {})
{
    QJsonObject json{{"id", "0B7E3A52-9C7B-4C38-9E6A-4C5B1E7F0A11"},
                     {"label", label},
                     {"output", label + " text"},
                     {"description", ""},
                     {"category", "Exam"},
                     {"width", 999},
                     {"height", 999}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

class TemplateDropTest : public CanvasFixture {
protected:
    void edit(const QList<PanelButton>& buttons = {})
    {
        showPanel(buttons);
        sandbox.store.setEditing(true);
        sandbox.store.beginEditSession();
    }

    // A dropped button goes to the end of the working copy. The list must not be empty, as last()
    // requires.
    PanelButton dropped() const { return sandbox.store.workingButtons().last(); }

    // Sends a drag of `text` over the canvas at `point`, as the windowing system does.
    bool dragOver(const QString& text, const QPointF& point)
    {
        QMimeData data;
        data.setText(text);
        // The event points to the mime data without owning it. sendEvent() delivers before it
        // returns, so both can live on the stack.
        QDragEnterEvent event(point.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas().viewport(), &event);
        return event.isAccepted();
    }
};

} // namespace

TEST(TemplateDropPayloadTest, SizesAreReadEachOnItsOwnAsWholeNumbers)
{
    const QString json = templateJson("T");
    struct Case {
        QString payload;
        double width;
        double height;
    };
    // A size counts when its entire field is a finite number; otherwise that field alone falls
    // back to 60 or 30. So "abc" leaves the height of 40 in place, a space on either side spoils
    // the 80, and 1e999 overflows and is dropped. Fractions, exponents and hexadecimal are read,
    // 0x10 as 16. The range is not checked at this stage, so -10 passes.
    const Case cases[] = {
        {json, 60, 30},
        {json + "||80.0", 80, 30},
        {json + "||80.0||45.5", 80, 45.5},
        {json + "||abc||40", 60, 40},
        {json + "||||", 60, 30},
        {json + "|| 80||30", 60, 30},
        {json + "||80 ||30", 60, 30},
        {json + "||-10||30", -10, 30},
        {json + "||nan||NaN", 60, 30},
        {json + "||1e999||-inf", 60, 30},
        {json + "||0x10||1e1", 16, 10},
    };
    for (const Case& c : cases) {
        // Traces just the part behind the JSON, which is what differs between the cases.
        SCOPED_TRACE(c.payload.mid(json.size()).toStdString());
        const std::optional<TemplateDropPayload> read = TemplateDropPayload::read(c.payload);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->width, c.width);
        EXPECT_EQ(read->height, c.height);
        EXPECT_EQ(read->buttonTemplate.label, "T");
    }
}

TEST(TemplateDropPayloadTest, SeparatorsInsideTheTemplateStayInItsJson)
{
    // The JSON itself holds the separator twice, in the label and in the output. A cut at the
    // first one would leave half an object that cannot be parsed.
    const std::optional<TemplateDropPayload> read =
        TemplateDropPayload::read(templateJson("BP || HR") + "||90.0||40.0");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->buttonTemplate.label, "BP || HR");
    EXPECT_EQ(read->buttonTemplate.output, "BP || HR text");
    EXPECT_EQ(read->width, 90);
    EXPECT_EQ(read->height, 40);
}

TEST(TemplateDropPayloadTest, AnIncompleteOrUnreadableTemplateGivesNothing)
{
    QJsonObject withoutCategory = QJsonDocument::fromJson(templateJson("T").toUtf8()).object();
    withoutCategory.remove("category");
    // An array is valid JSON but no template, and one missing key is enough to refuse an object. A
    // third field behind the sizes is not ignored either: it spoils the whole payload.
    const QString payloads[] = {
        "",
        "abc||60||30",
        "[]||60||30",
        QString::fromUtf8(QJsonDocument(withoutCategory).toJson()) + "||60||30",
        templateJson("T") + "||60||30||extra",
    };
    for (const QString& payload : payloads) {
        SCOPED_TRACE(payload.toStdString());
        EXPECT_FALSE(TemplateDropPayload::read(payload));
    }
}

TEST_F(TemplateDropTest, TheButtonIsCentredOnTheDropPointOnTheGridInsideTheCanvas)
{
    struct Case {
        QPointF point;
        QString sizes;
        QRectF expected;
    };
    // Half the size is taken off the drop point, the result is rounded to 10 and then held on the
    // canvas. For 60 by 30 at (100, 100) that is (70, 85), stored as (70, 90). At (355, 635) it is
    // (325, 620), held at 360 - 60 = 300 and 640 - 30 = 610. A size of 25 by 15 gives (87.5,
    // 92.5), stored as (90, 90).
    const Case cases[] = {
        {{100, 100}, "||60.0||30.0", {70, 90, 60, 30}},
        {{5, 5}, "||60.0||30.0", {0, 0, 60, 30}},
        {{355, 635}, "||60.0||30.0", {300, 610, 60, 30}},
        {{100, 100}, "||400||700", {0, 0, 400, 700}},
        {{100, 100}, "||abc||40", {70, 80, 60, 40}},
        {{100, 100}, "||25||15", {90, 90, 25, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sizes.toStdString());
        // A new session with no buttons, so that the count of 1 below holds in each pass.
        edit();
        canvas().createButtonFromTemplateDrop(templateJson("T") + c.sizes, c.point);
        ASSERT_EQ(sandbox.store.workingButtons().size(), 1);
        const PanelButton made = dropped();
        EXPECT_EQ(QRectF(made.x, made.y, made.width, made.height), c.expected) << "sizes as read, not snapped";
    }
}

TEST_F(TemplateDropTest, ADropIsSavedAtOnceWithOneUndoStepAndBecomesTheSelection)
{
    const PanelButton a = button("A", 200, 200);
    edit({a});
    sandbox.store.setSelection({a.id});
    // The clock is not advanced after this call, so the checks of the file show that a drop does
    // not wait for the delayed commit.
    canvas().createButtonFromTemplateDrop(templateJson("Pulse", {{"textColorHex", "#112233"}}) + "||60.0||30.0",
                                          {100, 100});

    const PanelButton made = dropped();
    EXPECT_EQ(made.label, "Pulse");
    EXPECT_EQ(made.output, "Pulse text");
    EXPECT_EQ(made.colorHex, "#3B82F6") << "a template without a colour gets the default";
    EXPECT_EQ(made.textColorHex(), "#112233");
    EXPECT_EQ(made.cachedTextColor(), QColor("#112233"));
    EXPECT_EQ(sandbox.store.selection(), QSet<QUuid>{made.id});
    ASSERT_EQ(sandbox.store.undoStack().size(), 1);
    // The undo step holds the list as it was before the drop.
    EXPECT_EQ(sandbox.store.undoStack().last(), QList<PanelButton>{a});
    EXPECT_FALSE(sandbox.store.hasPendingCommit());
    const QList<PanelButton> saved = sandbox.storedPanels().first().buttons;
    ASSERT_EQ(saved.size(), 2) << "the panels file holds the button before any later edit";
    EXPECT_EQ(saved.last().id, made.id);
    ASSERT_NE(canvas().tile(made.id), nullptr);
    EXPECT_TRUE(canvas().tile(made.id)->isSelected());
}

TEST_F(TemplateDropTest, AnEmptyOutputIsKeptAndAMissingTextColourContrasts)
{
    edit();
    // An empty output has to stay apart from a missing one: in view mode a button without output
    // types its label, while one with an empty output just beeps.
    canvas().createButtonFromTemplateDrop(templateJson("Empty", {{"output", ""}}) + "||60||30", {100, 100});
    EXPECT_EQ(dropped().output, QString(""));
    EXPECT_EQ(dropped().cachedTextColor(), PanelButton::contrastingTextColor(QString("#3B82F6")));
}

TEST_F(TemplateDropTest, AnUnreadablePayloadChangesNothing)
{
    edit({button("A", 0, 0)});
    // Taken after the session has begun, so that a difference could come from the drop alone.
    const QByteArray before = sandbox.readPanelsFile();
    // The JSON breaks off inside a string.
    canvas().createButtonFromTemplateDrop("{\"label\": \"half", {100, 100});
    EXPECT_EQ(sandbox.store.workingButtons().size(), 1);
    EXPECT_TRUE(sandbox.store.undoStack().isEmpty());
    EXPECT_EQ(sandbox.readPanelsFile(), before);
}

TEST_F(TemplateDropTest, ANegativeWidthIsKeptAsReadAndTheCanvasStillDrawsAndSaves)
{
    edit();
    canvas().createButtonFromTemplateDrop(templateJson("Neg") + "||-10||30", {100, 100});
    EXPECT_EQ(dropped().width, -10);
    // The immediate save writes the width as it was read. Raising it to 20 is left to the commit
    // further down, so code that reads the file must be ready for a negative width.
    EXPECT_EQ(sandbox.storedPanels().first().buttons.first().width, -10);
    EXPECT_TRUE(canvas().tiles().isEmpty()) << "a button without area is not drawn";
    EXPECT_FALSE(canvas().grab().isNull());
    sandbox.store.scheduleCommit();
    advance(300ms);
    EXPECT_EQ(sandbox.storedPanels().first().buttons.first().width, 20) << "the commit gives it the smallest size";
}

TEST_F(TemplateDropTest, OnlyEditModeTakesADropAndShowsTheHighlight)
{
    showPanel({});
    const QString payload = templateJson("T") + "||60||30";
    EXPECT_FALSE(dragOver(payload, {100, 100}));
    EXPECT_FALSE(canvas().dropTargetOverlay()->isVisible());
    QMimeData data;
    data.setText(payload);
    // The same data is accepted further down, so it is the mode that decides here and not the
    // payload.
    EXPECT_FALSE(canvas().handleDrop(&data, {100, 100}));

    sandbox.store.setEditing(true);
    sandbox.store.beginEditSession();
    EXPECT_TRUE(dragOver(payload, {100, 100}));
    EXPECT_TRUE(canvas().isDropTargeted());
    EXPECT_TRUE(canvas().dropTargetOverlay()->isVisible());
    QDragLeaveEvent leave;
    // Leaving without a drop has to take the highlight away as well, or it would stay on the
    // canvas.
    QApplication::sendEvent(canvas().viewport(), &leave);
    EXPECT_FALSE(canvas().dropTargetOverlay()->isVisible());

    QMimeData files;
    files.setUrls({QUrl::fromLocalFile("/tmp/panel.json")});
    EXPECT_FALSE(canvas().handleDrop(&files, {100, 100})) << "only text is taken";
    // True says that the drop was taken, not that the button exists; the check below must come
    // before events are processed.
    EXPECT_TRUE(canvas().handleDrop(&data, {100, 100}));
    EXPECT_TRUE(sandbox.store.workingButtons().isEmpty()) << "the button comes on a later turn";
    QCoreApplication::processEvents();
    EXPECT_EQ(sandbox.store.workingButtons().size(), 1);
}
