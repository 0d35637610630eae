/*
 * Drives the quick actions bar with mouse clicks, menu actions and its picker, and checks what
 * reaches the recorded keyboard, pasteboard and workspace. A click on a filled slot goes through
 * the shared TextInjector, which SetUp supplies with recording services, so nothing is typed into
 * a real application. Insertion waits on a manual clock and posts its events from another thread,
 * so tests call inserted() to move time on and wait before they compare. Slot changes are read
 * back from the storage, and sometimes from a second storage on the same defaults to show they
 * were saved.
 */
#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "insertion/quickactions/QuickActionPickerRow.h"
#include "insertion/quickactions/QuickActionPickerView.h"
#include "insertion/quickactions/QuickActionPopover.h"
#include "insertion/quickactions/QuickActionSlotButton.h"
#include "insertion/quickactions/QuickActionStorage.h"
#include "insertion/quickactions/QuickActionsBar.h"
#include "model/settings/SettingsManager.h"
#include "model/text/VisibleText.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/ManualClock.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/keyboard/RecordingKeyboardEvents.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/pasteboard/RecordingPasteboard.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"

#include "RecordingServices.h"
#include "ShownToolTip.h"
#include "TempHome.h"
#include "WaitUntil.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

// The text the recorded key-downs spell, with Tab and Return as their characters.
QString typedText(const QStringList& events)
{
    // Only key-downs count, as each key also records an event for its release. "down 'a'" adds a,
    // "down U+2014" adds a dash from its hexadecimal code, and a combination such as "down Ctrl+Z"
    // adds [Ctrl+Z], so shortcuts stay distinct from typed letters.
    QString text;
    for (const QString& event : events) {
        if (!event.startsWith(QLatin1String("down ")))
            continue;
        const QString key = event.mid(5);
        if (key == QLatin1String("Tab"))
            text += QLatin1Char('\t');
        else if (key == QLatin1String("Return"))
            text += QLatin1Char('\n');
        else if (key.startsWith(QLatin1Char('\'')))
            text += key.at(1);
        else if (key.startsWith(QLatin1String("U+")))
            text += QChar(char16_t(key.mid(2).toUInt(nullptr, 16)));
        else
            text += QLatin1Char('[') + key + QLatin1Char(']');
    }
    return text;
}

class QuickActionsBarTest : public ::testing::Test {
protected:
    // The bar already exists here, being a member, but the injector must have its services before
    // the first click. The notes application is made frontmost so that the insertion has a
    // destination.
    void SetUp() override
    {
        workspace.setRunningApplications({notes});
        workspace.setFrontmostApplication(notes);
        settings.setInjectionSpeed(InjectionSpeed::fast);
        TextInjector::use(recordingServices(workspace, keyboard, permissions, pasteboard, clock, settings, toasts));
        bar.resize(400, 48);
        bar.show();
    }

    // Relies on the buttons being found in slot order, which holds while the bar creates them from
    // left to right.
    QuickActionSlotButton* slotButton(int slot) { return bar.findChildren<QuickActionSlotButton*>().at(slot); }

    void click(int slot) { QTest::mouseClick(slotButton(slot), Qt::LeftButton); }

    // Lets the insertion delays pass and waits for the injection thread to post what it has.
    QString inserted(int expectedEvents)
    {
        QCoreApplication::processEvents();
        clock.advance(300ms);
        // Each typed character makes two events, down and up, so callers pass twice the text's
        // length. With 0 the condition is true at once: the call then only lets the delays pass,
        // for tests that expect nothing. The result spells everything recorded since the last
        // clear().
        waitUntil([&] { return keyboard.events().size() >= expectedEvents; });
        return typedText(keyboard.events());
    }

    // Null while no picker exists. A picker that was just dismissed may still be found until its
    // deletion has run.
    QuickActionPickerView* picker() { return bar.findChild<QuickActionPickerView*>(); }

    // Needs an open picker, since picker() is used without a null check. Gives nullptr if no row
    // has the kind.
    QuickActionPickerRow* pickerRow(QuickActionType kind)
    {
        for (QuickActionPickerRow* row : picker()->findChildren<QuickActionPickerRow*>()) {
            if (row->kind() == kind)
                return row;
        }
        return nullptr;
    }

    QStringList menuItems(int slot)
    {
        // The menu is made without a parent, so the caller owns it and the unique_ptr deletes it.
        // It is never shown.
        std::unique_ptr<QMenu> menu(bar.makeContextMenu(slot, nullptr));
        QStringList items;
        for (QAction* action : menu->actions())
            items << (action->isSeparator() ? QStringLiteral("--") : action->text());
        return items;
    }

    void triggerMenuItem(int slot, const QString& text)
    {
        std::unique_ptr<QMenu> menu(bar.makeContextMenu(slot, nullptr));
        // The text must match exactly. If no action has it, nothing is triggered and the failure
        // appears only in the test's later checks.
        for (QAction* action : menu->actions()) {
            if (action->text() == text)
                action->trigger();
        }
    }

    TempHome home;
    UserDefaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    const RunningApplication notes{4242, QStringLiteral("notes"), QStringLiteral("Notes"), true};
    RecordingWorkspace workspace;
    RecordingKeyboardEvents keyboard;
    RecordingInputPermissions permissions;
    RecordingPasteboard pasteboard;
    // The time is in the evening of 2026, the year that {{year}} resolves to below.
    ManualClock clock{QDateTime(QDate(2026, 3, 5), QTime(21, 7))};
    SettingsManager settings{defaults};
    ToastManager toasts{clock, NotificationCenter::shared()};
    // Declared before the bar, which works on this storage, so that it is built first and
    // destroyed last.
    QuickActionStorage storage{defaults};
    QuickActionsBar bar{storage};
};

} // namespace

TEST_F(QuickActionsBarTest, TheSixSlotsSpanTheRowBetweenItsInsetsWithTheirKindsAndTooltips)
{
    ASSERT_EQ(bar.findChildren<QuickActionSlotButton*>().size(), 6);
    EXPECT_EQ(slotButton(0)->geometry().left(), 20);
    // QRect::right() is the last column inside the rectangle, hence the extra 1: with a width of
    // 400 it is 379.
    EXPECT_EQ(slotButton(5)->geometry().right(), bar.width() - 20 - 1);
    EXPECT_EQ(slotButton(0)->geometry().top(), 8);
    EXPECT_EQ(slotButton(0)->size(), QSize(32, 32));
    // Six buttons of 32 in the 360 between the insets leave 168 for five gaps, or 33.6 each. Steps
    // between buttons are therefore 65 or 66 after rounding, and a difference of 1 is allowed.
    const int gap = slotButton(1)->x() - slotButton(0)->x();
    for (int slot = 2; slot < 6; ++slot)
        EXPECT_NEAR(slotButton(slot)->x() - slotButton(slot - 1)->x(), gap, 1);

    const QStringList symbols{"return", "calendar", "clock", "arrow.right.to.line", "arrow.uturn.backward",
                              "plus.circle.dashed"};
    const QStringList tooltips{"Return", "Date", "Time", "Tab", "Undo", "Set quick action"};
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(slotButton(slot)->kind().iconName(), symbols[slot]);
        EXPECT_EQ(slotButton(slot)->toolTip(), tooltips[slot]);
    }
    EXPECT_EQ(menuItems(1), QStringList({"Change Action...", "--", "Clear Slot"}));
    EXPECT_EQ(menuItems(5), QStringList({"Set Action..."}));
}

TEST_F(QuickActionsBarTest, AClickOnAFilledSlotInsertsItsTextAtTheMomentOfTheClick)
{
    click(3);
    EXPECT_EQ(inserted(2), "\t");
    // Recorded events add up, so without this the tab would appear in front of the date.
    keyboard.clear();

    click(1);
    // Worked out before inserted() moves the clock, because the text must be that of the moment of
    // the click.
    const QString date = QuickActionType(QuickActionType::date).insertedText(clock.now());
    EXPECT_EQ(inserted(2 * int(date.size())), date);
    EXPECT_EQ(keyboard.destinations().first(), notes.pid);
    EXPECT_FALSE(bar.editingSlot());
}

TEST_F(QuickActionsBarTest, WithoutPermissionAClickDoesNothingAndAsksNothing)
{
    permissions.setTrusted(false);
    click(4);
    click(1);
    inserted(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_EQ(permissions.prompts(), 0);
    // No delayed work may be left on the clock either, which could still insert something later.
    EXPECT_EQ(clock.pendingCount(), 0);
}

TEST_F(QuickActionsBarTest, UndoSendsTheUndoKeystroke)
{
    click(4);
    // The shortcut is recorded as one key-down and one key-up, so two events are enough.
    EXPECT_EQ(inserted(2), "[Ctrl+Z]");
}

TEST_F(QuickActionsBarTest, AnEmptySlotOpensItsPickerAndAChosenKindIsSavedAtOnce)
{
    click(5);
    ASSERT_TRUE(bar.editingSlot());
    EXPECT_EQ(*bar.editingSlot(), 5);
    ASSERT_NE(picker(), nullptr);
    EXPECT_EQ(picker()->size(), QSize(240, 440));
    // Titles count from one while slots count from zero, so slot 5 is "Quick Action 6".
    EXPECT_TRUE(picker()->findChild<QLabel*>()->text() == "Quick Action 6");
    EXPECT_TRUE(pickerRow(QuickActionType::none)->isCurrent());
    // One row for each kind in the catalogue: 9 for date and time, 15 for text, 7 clinical, 1
    // special, 3 custom, 2 for media and 1 to clear.
    EXPECT_EQ(picker()->findChildren<QuickActionPickerRow*>().size(), 38);

    QTest::mouseClick(pickerRow(QuickActionType::custom2), Qt::LeftButton);
    EXPECT_FALSE(bar.editingSlot());
    // The bar stops editing at once, but the picker's widget goes away later, so its removal has
    // to be waited for.
    EXPECT_TRUE(waitUntil([&] { return picker() == nullptr; }));
    EXPECT_EQ(storage.actions().at(5), (QuickAction{5, QuickActionType::custom2}));
    // A second storage sees the choice although the test never calls save().
    EXPECT_EQ(QuickActionStorage(defaults).actions().at(5).actionType, QuickActionType::custom2);
    EXPECT_EQ(slotButton(5)->toolTip(), "Custom (right-click to set)");

    // A custom slot without a text counts as filled: the click inserts nothing and does not open
    // the picker.
    click(5);
    inserted(0);
    EXPECT_TRUE(keyboard.events().isEmpty());
    EXPECT_FALSE(bar.editingSlot());
}

TEST_F(QuickActionsBarTest, ACustomTextIsSavedInThePickerAndInsertedWithItsVariablesResolved)
{
    bar.setAction(QuickActionType::custom2, 2);
    // The slot now has a kind, so a plain click would try to insert. The menu is the way to the
    // picker.
    triggerMenuItem(2, "Change Action...");
    ASSERT_NE(picker(), nullptr);
    auto* field = picker()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->placeholderText(), "Enter custom text...");
    QPushButton* save = nullptr;
    for (QPushButton* button : picker()->findChildren<QPushButton*>()) {
        if (button->text() == "Save")
            save = button;
    }
    ASSERT_NE(save, nullptr);
    EXPECT_TRUE(field->text().isEmpty());
    EXPECT_FALSE(save->isEnabled());

    QTest::keyClicks(field, "Seen {{year}}");
    EXPECT_TRUE(save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(storage.customText(2), "Seen {{year}}");
    // Saving a text leaves the picker open on the same slot, unlike choosing a kind, which closes
    // it.
    EXPECT_EQ(*bar.editingSlot(), 2);
    EXPECT_EQ(storage.actions().at(2).actionType, QuickActionType::custom2);
    EXPECT_EQ(pickerRow(QuickActionType::custom2)->detail(), "Seen {{year}}");

    // Closing the window that holds the picker is what ends the editing.
    picker()->window()->close();
    EXPECT_FALSE(bar.editingSlot());
    EXPECT_EQ(slotButton(2)->toolTip(), "Seen {{year}}");
    click(2);
    // "Seen 2026" has 9 characters, so 18 events. The row and the tooltip show the variable as
    // written, and it is resolved only on insertion.
    EXPECT_EQ(inserted(18), "Seen 2026");
}

// The defaults file may hold a custom text longer than the field edits: the picker shows its
// beginning, read-only, and offers no Save that would store the part shown in its place.
TEST_F(QuickActionsBarTest, ACustomTextTooLongToEditIsShownReadOnlyAndKeptAsStored)
{
    // 18 characters repeated 2000 times make 36000, more than the 32767 a QLineEdit takes by
    // default.
    const QString text = QString("Seen on {{date}}. ").repeated(2000);
    storage.setCustomText(text, 1);
    bar.setAction(QuickActionType::custom1, 1);
    triggerMenuItem(1, "Change Action...");
    ASSERT_NE(picker(), nullptr);
    auto* field = picker()->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isReadOnly());
    EXPECT_EQ(field->text(), VisibleText::of(text));
    for (QPushButton* button : picker()->findChildren<QPushButton*>()) {
        if (button->text() == "Save")
            EXPECT_FALSE(button->isEnabled());
    }
    bool noted = false;
    for (const QLabel* label : picker()->findChildren<QLabel*>())
        noted = noted || label->text().contains("too long to edit here");
    EXPECT_TRUE(noted);
    EXPECT_EQ(pickerRow(QuickActionType::custom1)->detail(), VisibleText::of(text));
    // Called directly to get past the disabled button: the method itself must also refuse to
    // replace the stored text with the shortened one.
    picker()->saveCustomText();
    EXPECT_TRUE(storage.customText(1) == text);
}

TEST_F(QuickActionsBarTest, ClearingASlotKeepsItsTextForTheNextCustomKind)
{
    storage.setCustomText(QStringLiteral("No acute distress"), 3);
    bar.setAction(QuickActionType::custom1, 3);
    EXPECT_EQ(slotButton(3)->toolTip(), "No acute distress");
    triggerMenuItem(3, "Clear Slot");
    EXPECT_EQ(storage.actions().at(3), (QuickAction{3, QuickActionType::none}));
    EXPECT_EQ(slotButton(3)->toolTip(), "Set quick action");
    // The text belongs to the slot, not to the kind, so what was set for custom1 comes back under
    // custom3.
    bar.setAction(QuickActionType::custom3, 3);
    EXPECT_EQ(slotButton(3)->toolTip(), "No acute distress");
}

TEST_F(QuickActionsBarTest, ATextOrFileNameThatReadsLikeMarkupShowsInTheTooltipAsWritten)
{
    // Qt shows a tooltip as rich text when it looks like markup. Unescaped, the tags would vanish
    // from view and the line break would become a space.
    storage.setCustomText(QStringLiteral("<b>Seen</b> & well\nNo distress"), 3);
    bar.setAction(QuickActionType::custom1, 3);
    EXPECT_EQ(shownToolTip(slotButton(3)->toolTip()), "<b>Seen</b> & well\nNo distress");
    storage.setFilePath(home.filePath(QStringLiteral("<i>stamp.png")), 0);
    bar.setAction(QuickActionType::imageStamp, 0);
    EXPECT_EQ(shownToolTip(slotButton(0)->toolTip()), "<i>stamp.png");
}

TEST_F(QuickActionsBarTest, ImageAndFileSlotsShowTheirFileAndPasteOrOpenIt)
{
    const QString image = home.filePath(QStringLiteral("stamp.png"));
    QImage(4, 4, QImage::Format_RGB32).save(image);
    bar.setAction(QuickActionType::imageStamp, 0);
    EXPECT_EQ(slotButton(0)->toolTip(), "Image (right-click to set file)");
    // Without a file the click must leave the pasteboard alone.
    click(0);
    inserted(0);
    EXPECT_TRUE(pasteboard.writtenImages().isEmpty());

    storage.setFilePath(image, 0);
    bar.openPicker(0);
    EXPECT_EQ(pickerRow(QuickActionType::imageStamp)->detail(), "stamp.png");
    picker()->window()->close();
    EXPECT_EQ(slotButton(0)->toolTip(), "stamp.png");
    click(0);
    // An image cannot be typed, so it is written to the pasteboard and followed by the paste
    // shortcut, which is the two events waited for.
    EXPECT_EQ(inserted(2), "[Ctrl+V]");
    EXPECT_EQ(pasteboard.writtenImages().size(), 1);

    storage.setFilePath(image, 1);
    bar.setAction(QuickActionType::openFile, 1);
    click(1);
    EXPECT_TRUE(waitUntil([&] { return !workspace.openedUrls().isEmpty(); }));
    EXPECT_EQ(workspace.openedUrls().first(), QUrl::fromLocalFile(image));
}

TEST_F(QuickActionsBarTest, ChoosingAnImageImportsItAndThePickerStaysOpen)
{
    const QString picked = home.filePath(QStringLiteral("signature.png"));
    QImage(8, 8, QImage::Format_RGB32).save(picked);
    bar.setAction(QuickActionType::imageStamp, 4);
    bar.openPicker(4);
    // Queued before chooseFile(), which blocks in the dialog's own event loop. The timer fires
    // inside that loop and answers the dialog. Set up afterwards, it would never get the chance.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->selectFile(picked);
        // accept() is protected in QFileDialog but public in QDialog. The call is virtual, so the
        // file dialog's own version still runs.
        static_cast<QDialog*>(dialog)->accept();
    });
    picker()->chooseFile();

    // The slot refers to an imported copy in the data folder, not to the file picked. The copy's
    // name keeps the original one behind a prefix and a hyphen.
    const QString stored = storage.filePath(4);
    EXPECT_TRUE(stored.startsWith(home.dataHome() + "/Vantrel/PanelImages/Imported/")) << stored.toStdString();
    EXPECT_TRUE(QFileInfo(stored).fileName().endsWith("-signature.png"));
    EXPECT_TRUE(QFile::exists(stored));
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(picker()->isVisible());
    EXPECT_EQ(bar.editingSlot(), 4);
    EXPECT_EQ(pickerRow(QuickActionType::imageStamp)->detail(), QFileInfo(stored).fileName());
}

TEST_F(QuickActionsBarTest, SlotsSharingAnIdUseTheFirstSlotsTextButTheirOwnTooltip)
{
    QJsonArray stored;
    const QStringList kinds{"custom1", "tab", "custom1", "tab", "tab", "tab"};
    // Gives the ids 0, 1, 0, 3, 4, 5, so the slots at positions 0 and 2 share id 0.
    for (int i = 0; i < 6; ++i)
        stored.append(QJsonObject{{"id", i == 2 ? 0 : i}, {"actionType", kinds[i]}});
    defaults.set(QuickActionStorage::storageKey, QJsonDocument(stored).toJson());
    // The fixture's storage was built before this value was set, so the test needs a storage and a
    // bar of its own.
    QuickActionStorage shared(defaults);
    shared.setCustomText(QStringLiteral("first"), 0);
    shared.setCustomText(QStringLiteral("third"), 2);
    QuickActionsBar sharing(shared);
    EXPECT_EQ(sharing.findChildren<QuickActionSlotButton*>().at(2)->toolTip(), "third");
    // The tooltip goes by position and finds the text of slot 2. An action carries only its id, so
    // performing {0, custom1} leads to the first slot with id 0 and inserts "first", 5 characters
    // in 10 events.
    sharing.perform(shared.actions().at(2));
    EXPECT_EQ(inserted(10), "first");
}
