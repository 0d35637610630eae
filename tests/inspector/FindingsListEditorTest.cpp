/*
 * Exercises the findings list inside its section: drag and drop, the add menu, the finding form,
 * heading renames, image rows and deletes. A test loads a spec into the store, shows the section,
 * acts on a row or on the list, and then checks the stored spec, the rows on screen or the bytes
 * of the saved file. Row pointers are kept across some changes to show that rows are updated or
 * moved in place and not rebuilt. Where nothing may be written, the file's bytes are taken before
 * the action and compared after it.
 */
#include "SectionFixture.h"

#include "QtPrinting.h"
#include "inspector/FindingRowContent.h"
#include "inspector/FindingsListEditor.h"
#include "inspector/FindingsSection.h"
#include "inspector/HeadingRowContent.h"
#include "inspector/ImageRowContent.h"
#include "inspector/ItemListRow.h"
#include "interactive/editors/FindingFormSheet.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"

#include <QApplication>
#include <QCheckBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include <memory>

namespace {

class FindingsListEditorTest : public SectionFixture {
protected:
    // Shows the "Findings" box of the selected panel, as the inspector does.
    FindingsListEditor& showSection()
    {
        // list(), row() and content() reach through this pointer, so a test loads its panels and
        // calls showSection() before it uses them.
        section = std::make_unique<FindingsSection>(store, coordinator);
        section->resize(540, 800);
        section->show();
        return *section->findingsList();
    }
    FindingsListEditor& list() { return *section->findingsList(); }
    // Returns null when no row has the id; content() does not check for that, so its id must be on
    // screen.
    ItemListRow* row(const QString& id)
    {
        for (ItemListRow* row : list().rows()) {
            if (row->itemID() == id)
                return row;
        }
        return nullptr;
    }
    // The cast gives null when the row holds another kind of content, so the caller names the type
    // that matches the item.
    template <typename Content>
    Content* content(const QString& id)
    {
        return qobject_cast<Content*>(row(id)->content());
    }
    QStringList shownIDs()
    {
        QStringList ids;
        for (ItemListRow* row : list().rows())
            ids << row->itemID();
        return ids;
    }
    // Triggers the action without opening the menu. An entry that matches no text does nothing, so
    // a misspelt one shows up only in the expectations that follow.
    void chooseFromAddMenu(const QString& entry)
    {
        for (QAction* action : list().addMenuButton()->menu()->actions()) {
            if (action->text() == entry)
                action->trigger();
        }
    }
    // A drop of plain text onto the row, as a drag from another row ends; whether it was taken.
    bool dropOnto(ItemListRow* target, const QString& text)
    {
        QMimeData payload;
        payload.setText(text);
        const QPointF at(target->width() / 2.0, target->height() / 2.0);
        // sendEvent() delivers at once and takes no ownership, so the payload and both events can
        // live on the stack. The enter event goes first, as in a real drag, and lets the row mark
        // itself before the drop.
        QDragEnterEvent enter(at.toPoint(), Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(at, Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return drop.isAccepted();
    }

    std::unique_ptr<FindingsSection> section;
};

TEST_F(FindingsListEditorTest, RowsOfEveryKindAreDraggedOntoOneAnother)
{
    loadInteractive(specWithItems(
        {PanelItem{yesNoFinding("1", true)}, headingItem("2"), breakItem("3"), imageItem("4", "/pictures/knee.png")}));
    showSection();
    const InteractivePanelSpec start = *storedSpec();
    // The dragged row takes the index its target had. For 1 onto 3, the list without 1 is 2, 3, 4,
    // and index 2 gives 2, 3, 1, 4, behind the target; for 4 onto 2, index 1 gives 1, 4, 2, 3,
    // ahead of it.
    const struct {
        QString dragged;
        QString target;
        QStringList order;
    } cases[] = {
        {"1", "3", {"2", "3", "1", "4"}},
        {"4", "2", {"1", "4", "2", "3"}},
        {"2", "3", {"1", "3", "2", "4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.dragged + " onto " + c.target).toStdString());
        // Each case starts from the same order, and the row pointers are read after the reset so
        // they describe the rows the drag will move.
        replaceSpec(start);
        const QList<ItemListRow*> rowsBefore = list().rows();

        // The returned drag object is deleted unused: the list itself remembers the dragged id,
        // and the drop relies on that memory.
        delete list().beginItemDrag(c.dragged);
        EXPECT_TRUE(dropOnto(row(c.target), c.dragged));

        EXPECT_EQ(itemIDs(storedSpec()->items), c.order);
        EXPECT_EQ(shownIDs(), c.order);
        // The rows moved; none was made again.
        for (ItemListRow* moved : list().rows())
            EXPECT_TRUE(rowsBefore.contains(moved));
        EXPECT_EQ(list().draggingItemID(), std::nullopt);
        EXPECT_EQ(list().dropTargetItemID(), std::nullopt);
    }
}

TEST_F(FindingsListEditorTest, RefusedDropsChangeNothing)
{
    loadInteractive(specWithItems({headingItem("1"), headingItem("2"), headingItem("3")}));
    showSection();
    const QByteArray file = fileBytes();

    delete list().beginItemDrag("2");
    EXPECT_FALSE(dropOnto(row("2"), "2")) << "onto itself";
    // The drag is remembered until one succeeds.
    EXPECT_EQ(list().draggingItemID(), "2");

    delete list().beginItemDrag("3");
    list().deleteItem("3");
    // Taken after the delete because the delete writes the file too; the refused drop must add
    // nothing to that.
    const QByteArray afterDelete = fileBytes();
    EXPECT_FALSE(dropOnto(row("1"), "3")) << "an item deleted during the drag";
    EXPECT_EQ(fileBytes(), afterDelete);
    EXPECT_EQ(shownIDs(), (QStringList{"1", "2"}));
    EXPECT_NE(file, afterDelete);
}

TEST_F(FindingsListEditorTest, ADropMovesTheRowTheDragBeganOnNotTheDroppedText)
{
    loadInteractive(specWithItems({headingItem("1"), headingItem("2"), headingItem("3")}));
    showSection();
    delete list().beginItemDrag("1");
    // The text only makes the payload plain text; the id remembered by beginItemDrag() decides
    // that 1 moves to the place of 3.
    EXPECT_TRUE(dropOnto(row("3"), "some other text"));
    EXPECT_EQ(itemIDs(storedSpec()->items), (QStringList{"2", "3", "1"}));
}

TEST_F(FindingsListEditorTest, AHoveredRowIsMarkedUntilTheDragLeavesOrDrops)
{
    loadInteractive(specWithItems({headingItem("1"), headingItem("2")}));
    showSection();
    QMimeData payload;
    payload.setText("1");
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &payload, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row("2"), &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_EQ(list().dropTargetItemID(), "2");
    EXPECT_TRUE(row("2")->isDropTarget());
    EXPECT_FALSE(row("1")->isDropTarget());

    QDragLeaveEvent leave;
    QApplication::sendEvent(row("2"), &leave);
    EXPECT_EQ(list().dropTargetItemID(), std::nullopt);
    EXPECT_FALSE(row("2")->isDropTarget());

    QMimeData image;
    image.setImageData(QImage(2, 2, QImage::Format_ARGB32));
    QDragEnterEvent refused(QPoint(5, 5), Qt::MoveAction, &image, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared first so that isAccepted() afterwards reports what the row decided, not
    // the state the event began with.
    refused.setAccepted(false);
    QApplication::sendEvent(row("1"), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "only plain text is taken";
    EXPECT_EQ(list().dropTargetItemID(), std::nullopt);
}

TEST_F(FindingsListEditorTest, TheAddMenuAppendsRowsAtTheEnd)
{
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true)}}));
    showSection();
    chooseFromAddMenu("Add Section Heading");
    chooseFromAddMenu("Add Section Heading");
    chooseFromAddMenu("Add Section Break");
    chooseFromAddMenu("Add Image");

    const QList<PanelItem> items = storedSpec()->items;
    ASSERT_EQ(items.size(), 5);
    const auto* first = std::get_if<PanelItem::SectionHeading>(&items[1].row);
    const auto* second = std::get_if<PanelItem::SectionHeading>(&items[2].row);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->title, "Section");
    EXPECT_EQ(second->title, "Section");
    // Equal titles are allowed; the ids must still differ, since rows are looked up by id.
    EXPECT_NE(first->id, second->id);
    EXPECT_TRUE(std::holds_alternative<PanelItem::SectionBreak>(items[3].row));
    // The id is generated, so it is copied into the expected item and the comparison covers the
    // rest: an image row with an empty path.
    EXPECT_EQ(items[4], imageItem(items[4].id(), ""));
    // 36 characters is the length of a UUID in text form without braces: 32 hex digits and 4
    // hyphens.
    for (const PanelItem& item : items.mid(1))
        EXPECT_EQ(item.id().size(), 36) << item.id().toStdString();
    // Five rows, but headings, breaks and images are not counted.
    EXPECT_EQ(list().countLabel()->text(), "1 finding");
    EXPECT_TRUE(content<ImageRowContent>(items[4].id())->addButton()->isVisibleTo(section.get()));

    // "Add Finding" opens the form and stores nothing by itself.
    const QByteArray file = fileBytes();
    chooseFromAddMenu("Add Finding");
    ASSERT_NE(list().findingSheet(), nullptr);
    EXPECT_EQ(list().findingSheet()->title(), "New Finding");
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(FindingsListEditorTest, TheFormAppendsANewFindingAfterEveryOtherRow)
{
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true)}, headingItem("h"), imageItem("i")}));
    showSection();
    list().addFinding();
    FindingFormSheet* sheet = list().findingSheet();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClicks(sheet->testNameField(), "Romberg");
    sheet->saveButton()->click();

    const QList<PanelItem> items = storedSpec()->items;
    ASSERT_EQ(items.size(), 4);
    EXPECT_EQ(itemIDs(items).mid(0, 3), (QStringList{"a", "h", "i"}));
    const auto* added = std::get_if<InteractiveFinding>(&items[3].row);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->testName, "Romberg");
    // The editing state is cleared at once, while the sheet may go away only when the event loop
    // runs, which is why the next check is retried.
    EXPECT_EQ(list().editingFinding(), std::nullopt);
    QTRY_COMPARE(list().findingSheet(), nullptr);
    EXPECT_EQ(list().countLabel()->text(), "2 findings");
}

TEST_F(FindingsListEditorTest, TheFormReplacesAnEditedFindingWholeInItsPlace)
{
    // The weight, the exclusion and the category differ from what a new finding gets, so the
    // checks at the end can tell a whole replacement from a merge.
    InteractiveFinding edited = yesNoFinding("b", true, {implication("Gait", 4)});
    edited.includeInOutput = false;
    edited.category = "Posture";
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true, {implication("Vestibular")})}, PanelItem{edited},
                                   headingItem("h")}));
    showSection();
    content<FindingRowContent>("b")->editButton()->click();
    FindingFormSheet* sheet = list().findingSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->title(), "Edit Finding");
    // The categories come from the implications of the findings in row order; "Posture", the
    // finding's own category, is not among them.
    EXPECT_EQ(sheet->form().availableCategories, (QStringList{"Vestibular", "Gait"}));
    sheet->testNameField()->setText("Tandem gait");
    sheet->saveButton()->click();

    const QList<PanelItem> items = storedSpec()->items;
    EXPECT_EQ(itemIDs(items), (QStringList{"a", "b", "h"}));
    const auto& saved = std::get<InteractiveFinding>(items[1].row);
    EXPECT_EQ(saved.testName, "Tandem gait");
    // The saved finding is built anew from the form: the exclusion and the category are gone and
    // the implication's weight of 4 is back to 1, while the id and the place are kept.
    EXPECT_TRUE(saved.includeInOutput);
    EXPECT_EQ(saved.category, std::nullopt);
    ASSERT_EQ(saved.implications.size(), 1);
    EXPECT_EQ(saved.implications[0].weight, 1);
    EXPECT_EQ(content<FindingRowContent>("b")->nameLabel()->text(), "Tandem gait");
}

// "inf" is text that is not a number: the threshold keeps its number, and a value the panels
// file cannot hold never reaches the panel to stop later saves.
TEST_F(FindingsListEditorTest, AThresholdTypedAsInfinityKeepsItsNumberAndLaterChangesAreSaved)
{
    loadInteractive(specWithItems({PanelItem{numericFinding("n", {threshold(NumericOperator::greaterThan, 3)})}}));
    showSection();
    content<FindingRowContent>("n")->editButton()->click();
    FindingFormSheet* sheet = list().findingSheet();
    ASSERT_NE(sheet, nullptr);
    // The row is found by name first, so the search for a line edit stays within the threshold.
    QLineEdit* value = sheet->findChild<QWidget*>("thresholdRow")->findChild<QLineEdit*>();
    // Selecting the old text makes "inf" replace it instead of being added to it.
    value->selectAll();
    QTest::keyClicks(value, "inf");
    sheet->saveButton()->click();

    const auto thresholdIn = [](const PanelDefinition& panel) {
        const auto& finding = std::get<InteractiveFinding>(panel.interactiveSpec->items[0].row);
        return std::get<InteractiveFindingInput::Numeric>(finding.input.answer).thresholds[0].value;
    };
    EXPECT_EQ(thresholdIn(store.panels()[0]), 3.0);
    // Renaming the other panel causes a further save; both panels are then read back to show that
    // it went through with the threshold intact.
    selectPanel(1);
    store.renameSelectedPanel("Phrases 2");
    EXPECT_EQ(stored()[1].title, "Phrases 2");
    EXPECT_EQ(thresholdIn(stored()[0]), 3.0);
}

TEST_F(FindingsListEditorTest, AFormForAFindingDeletedMeanwhileStoresNothing)
{
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true)}, PanelItem{yesNoFinding("b", true)}}));
    showSection();
    list().editFinding(std::get<InteractiveFinding>(storedSpec()->items[0].row));
    // The form is still open for "a" when its item goes. Saving it then finds no item to replace,
    // and it must not append one as it would for a new finding.
    list().deleteItem("a");
    const QByteArray file = fileBytes();
    list().findingSheet()->saveButton()->click();
    EXPECT_EQ(fileBytes(), file);
    EXPECT_EQ(list().editingFinding(), std::nullopt);
}

TEST_F(FindingsListEditorTest, CancellingTheFormOnlyClosesIt)
{
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true)}}));
    showSection();
    const QByteArray file = fileBytes();
    list().addFinding();
    ASSERT_TRUE(list().editingFinding().has_value());
    list().findingSheet()->cancelButton()->click();
    EXPECT_EQ(list().editingFinding(), std::nullopt);
    EXPECT_EQ(fileBytes(), file);
}

TEST_F(FindingsListEditorTest, TheIncludeBoxExcludesAFindingWithoutRemovingIt)
{
    loadInteractive(specWithItems({PanelItem{yesNoFinding("a", true)}}));
    showSection();
    FindingRowContent* finding = content<FindingRowContent>("a");
    EXPECT_EQ(finding->includeButton()->toolTip(), "Included in output \u2014 click to exclude");
    finding->includeButton()->click();

    EXPECT_FALSE(std::get<InteractiveFinding>(storedSpec()->items[0].row).includeInOutput);
    // The same content object as before: the click refreshes the row and does not make a new one.
    EXPECT_EQ(content<FindingRowContent>("a"), finding);
    EXPECT_EQ(finding->includeButton()->toolTip(), "Excluded from output \u2014 click to include");
    EXPECT_EQ(list().countLabel()->text(), "1 finding");
    finding->includeButton()->click();
    EXPECT_TRUE(std::get<InteractiveFinding>(storedSpec()->items[0].row).includeInOutput);
}

TEST_F(FindingsListEditorTest, AFindingRowShowsItsMarkerAndSummaryOnlyWhenThereAreAny)
{
    InteractiveFinding critical = yesNoFinding("a", true, {implication("Gait"), implication("Balance", 1, InteractiveSideRule::oppositeSide)});
    critical.isCritical = true;
    loadInteractive(specWithItems({PanelItem{critical}, PanelItem{yesNoFinding("b", true, {})}}));
    showSection();
    // isVisibleTo() asks whether the widget would show along with the section, so the result does
    // not hang on the window being on screen.
    EXPECT_TRUE(content<FindingRowContent>("a")->criticalMarker()->isVisibleTo(section.get()));
    // An implication made without naming a side rule reads "ipsi", and oppositeSide reads
    // "contra".
    EXPECT_EQ(content<FindingRowContent>("a")->summaryLabel()->text(), "Gait (ipsi), Balance (contra)");
    EXPECT_FALSE(content<FindingRowContent>("b")->criticalMarker()->isVisibleTo(section.get()));
    EXPECT_FALSE(content<FindingRowContent>("b")->summaryLabel()->isVisibleTo(section.get()));
}

TEST_F(FindingsListEditorTest, AHeadingIsRenamedExactlyAsTypedOnReturnOrWhenFocusLeaves)
{
    loadInteractive(specWithItems({headingItem("h", "Cranial nerves"), headingItem("k", "Gait")}));
    showSection();
    // Focus events reach a field only in an active window, and the second rename below is
    // committed by focus leaving.
    ASSERT_TRUE(QTest::qWaitForWindowActive(section.get()));
    HeadingRowContent* heading = content<HeadingRowContent>("h");
    heading->titleButton()->click();
    ASSERT_TRUE(heading->isRenaming());
    EXPECT_EQ(heading->renameField()->text(), "Cranial nerves");
    heading->renameField()->clear();
    QTest::keyClicks(heading->renameField(), "  Eyes ");
    QTest::keyClick(heading->renameField(), Qt::Key_Return);
    // Leading and trailing spaces are stored as typed, not trimmed.
    EXPECT_EQ(storedSpec()->items[0], headingItem("h", "  Eyes "));
    EXPECT_FALSE(heading->isRenaming());
    EXPECT_EQ(list().editingHeadingID(), std::nullopt);

    // Emptied, the title is stored empty and shown as "Heading"; focus leaving commits it too.
    heading->titleButton()->click();
    heading->renameField()->clear();
    QTest::keyClicks(heading->renameField(), "x");
    QTest::keyClick(heading->renameField(), Qt::Key_Backspace);
    section->attributionEditor()->editor()->setFocus();
    EXPECT_EQ(storedSpec()->items[0], headingItem("h", ""));
    EXPECT_EQ(heading->titleButton()->text(), "Heading");
}

TEST_F(FindingsListEditorTest, ARenameSurvivesWritesFromElsewhereAndMovesToAnotherHeading)
{
    loadInteractive(specWithItems({headingItem("h", "Cranial nerves"), headingItem("k", "Gait")}));
    showSection();
    list().beginHeadingRename("h", "Cranial nerves");
    HeadingRowContent* heading = content<HeadingRowContent>("h");
    QTest::keyClicks(heading->renameField(), " II");

    // Two writes that do not concern the heading: one comes from a toggle of the section, the
    // other adds a row. Neither may rebuild the row being typed in or reset its text.
    section->hideValuesToggle()->click();
    list().addSectionBreak();
    EXPECT_EQ(content<HeadingRowContent>("h"), heading);
    EXPECT_TRUE(heading->isRenaming());
    EXPECT_EQ(heading->renameField()->text(), "Cranial nerves II");

    // Just one heading is renamed at a time, so starting on "k" ends the rename of "h".
    list().beginHeadingRename("k", "Gait");
    EXPECT_FALSE(heading->isRenaming());
    EXPECT_TRUE(content<HeadingRowContent>("k")->isRenaming());
    EXPECT_EQ(content<HeadingRowContent>("k")->renameField()->text(), "Gait");
}

TEST_F(FindingsListEditorTest, AnImageRowOffersAPictureAndShowsTheChosenFilesName)
{
    RecordingFileDialogPresenter dialogs;
    FileDialog::use(dialogs);
    loadInteractive(specWithItems({imageItem("i"), imageItem("gone", "/nowhere/missing-scan.png")}));
    showSection();
    // The name is taken from the path, so it shows without a picture to load.
    EXPECT_EQ(content<ImageRowContent>("gone")->fileNameLabel()->text(), "missing-scan.png");

    ImageRowContent* image = content<ImageRowContent>("i");
    const QByteArray file = fileBytes();
    // No choice has been queued, so the dialog answers as if cancelled.
    image->addButton()->click();
    EXPECT_EQ(fileBytes(), file) << "a cancelled choice changes nothing";

    const QString picture = sandbox.home.path() + "/reflex.png";
    QImage(4, 4, QImage::Format_ARGB32).save(picture);
    dialogs.chooseNext(picture);
    image->addButton()->click();
    const PanelItem::Image stored = std::get<PanelItem::Image>(storedSpec()->items[0].row);
    // The copy gets a prefix before the original name, and the row shows the copy's name, prefix
    // included.
    EXPECT_TRUE(stored.imagePath.endsWith("-reflex.png")) << stored.imagePath.toStdString();
    EXPECT_NE(stored.imagePath, picture) << "copied into the program's own folder";
    EXPECT_EQ(stored.imageData, std::nullopt);
    EXPECT_EQ(image->fileNameLabel()->text(), QFileInfo(stored.imagePath).fileName());
    EXPECT_TRUE(image->changeButton()->isVisibleTo(section.get()));
    EXPECT_FALSE(image->addButton()->isVisibleTo(section.get()));
    FileDialog::use(FileDialog::presenter());
}

TEST_F(FindingsListEditorTest, DeletingARowAsksNothing)
{
    loadInteractive(specWithItems({headingItem("h"), PanelItem{yesNoFinding("a", true)}}));
    showSection();
    row("a")->deleteButton()->click();
    EXPECT_EQ(itemIDs(storedSpec()->items), QStringList{"h"});
    row("h")->deleteButton()->click();
    EXPECT_TRUE(storedSpec()->items.isEmpty());
    EXPECT_TRUE(list().emptyText()->isVisibleTo(section.get()));
    EXPECT_EQ(list().emptyText()->text(), "No items yet \u2014 use Add to get started.");
}

TEST_F(FindingsListEditorTest, AnotherSelectedPanelReplacesTheRows)
{
    InteractivePanelSpec other = specWithItems({headingItem("x", "Other")});
    load({interactivePanel(specWithItems({headingItem("h")})), interactivePanel(other, "Second")});
    showSection();
    selectPanel(1);
    EXPECT_EQ(shownIDs(), QStringList{"x"});
    // The break goes to the selected panel: the second then holds 2 items, while the first keeps
    // its 1.
    list().addSectionBreak();
    EXPECT_EQ(stored().at(1).interactiveSpec->items.size(), 2);
    EXPECT_EQ(stored().at(0).interactiveSpec->items.size(), 1);

    store.setSelectedPanelID(std::nullopt);
    EXPECT_TRUE(shownIDs().isEmpty());
    const QByteArray file = fileBytes();
    list().addSectionBreak();
    EXPECT_EQ(fileBytes(), file) << "nothing is written without a selected panel";
}

TEST_F(FindingsListEditorTest, AThousandFindingsAreShownOnceAndRenamedInPlace)
{
    QList<InteractiveFinding> findings;
    for (int index = 0; index < 1000; ++index)
        findings << yesNoFinding(QString::number(index), true);
    InteractivePanelSpec spec = specOf(findings);
    // The heading sits at index 500, between findings 499 and 500, which makes 1001 rows in all.
    spec.items.insert(500, headingItem("h", "Middle"));
    loadInteractive(spec);
    showSection();
    const QList<ItemListRow*> rows = list().rows();
    ASSERT_EQ(rows.size(), 1001);

    list().beginHeadingRename("h", "Middle");
    QTest::keyClicks(content<HeadingRowContent>("h")->renameField(), " part");
    QTest::keyClick(content<HeadingRowContent>("h")->renameField(), Qt::Key_Return);
    EXPECT_EQ(storedSpec()->items[500], headingItem("h", "Middle part"));
    // Comparing the pointers as well as the count shows that the rename rebuilt none of the 1001
    // rows.
    EXPECT_EQ(list().rows(), rows);
    EXPECT_EQ(list().countLabel()->text(), "1000 findings");
}

} // namespace
