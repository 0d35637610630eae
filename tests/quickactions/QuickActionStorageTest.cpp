/*
 * Checks how the six quick action slots are read from and written to a defaults file. The slots
 * share one key as a JSON array, while custom texts and file paths sit under keys of their own
 * that end in the slot number. Tests of reading put a value into the defaults first and construct
 * the storage afterwards, then compare its slots with what was stored or with the default slots.
 * Tests of writing change slots through the storage and look at the defaults directly, or through
 * a second storage built on them.
 */
#include "insertion/quickactions/QuickActionStorage.h"
#include "platform/defaults/UserDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The fifth entry's kind fills the %1 placeholder, so one argument gives either a valid array or
// one with a single bad kind. With "undo" the array has the same slots as the defaults apart from
// the first two being valid in their own right.
QByteArray sixActions(const char* fifthType = "undo")
{
    return QStringLiteral(R"([{"id":0,"actionType":"newLine"},{"id":1,"actionType":"date"},)"
                          R"({"id":2,"actionType":"time"},{"id":3,"actionType":"tab"},)"
                          R"({"id":4,"actionType":"%1"},{"id":5,"actionType":"none"}])")
        .arg(QLatin1String(fifthType))
        .toUtf8();
}

class QuickActionStorageTest : public ::testing::Test {
protected:
    // Must stay above `defaults`: members are built in declaration order, and the defaults path is
    // taken from this folder.
    QTemporaryDir folder;
    UserDefaults defaults{folder.filePath(QStringLiteral("defaults.json"))};
};

struct UnusableValue {
    const char* name;
    // A QVariant because the type matters as well as the content: the first case holds valid JSON,
    // but as a QString instead of a QByteArray.
    QVariant stored;
};

} // namespace

TEST_F(QuickActionStorageTest, AnUnusableStoredValueGivesTheDefaultSlotsAndIsLeftAsItWas)
{
    const QByteArray five = R"([{"id":0,"actionType":"date"},{"id":1,"actionType":"date"},{"id":2,"actionType":"date"},)"
                            R"({"id":3,"actionType":"date"},{"id":4,"actionType":"date"}])";
    // "}]" occurs once, at the very end, so the replacement adds a seventh entry with id 6 and
    // closes the array again.
    const QByteArray seven = sixActions().replace("}]", R"(},{"id":6,"actionType":"tab"}])");
    // Each case differs from a usable value in one respect, and one bad entry is enough to reject
    // the whole array. In the id cases the comma is part of the search text, so removing the id
    // leaves {"actionType":"time"}, which is still valid JSON.
    const UnusableValue cases[] = {
        {"text, not data", QString::fromUtf8(sixActions())},
        {"not JSON", QByteArray("quick actions")},
        {"an object", QByteArray(R"({"id":0,"actionType":"date"})")},
        {"five entries", five},
        {"seven entries", seven},
        {"a kind in the wrong case", sixActions("Undo")},
        {"an unknown kind", sixActions("redo")},
        {"a fractional id", sixActions().replace(R"("id":2,)", R"("id":2.5,)")},
        {"an id as text", sixActions().replace(R"("id":2,)", R"("id":"2",)")},
        {"no id", sixActions().replace(R"("id":2,)", "")},
    };
    for (const UnusableValue& value : cases) {
        SCOPED_TRACE(value.name);
        defaults.set(QuickActionStorage::storageKey, value.stored);
        QuickActionStorage storage(defaults);
        EXPECT_EQ(storage.actions(), QuickActionStorage::defaultActions());
        // Falling back to the defaults must not overwrite the stored value.
        EXPECT_EQ(defaults.object(QuickActionStorage::storageKey), value.stored);
    }
}

TEST_F(QuickActionStorageTest, FirstLaunchHasTheDefaultSlotsAndWritesNothing)
{
    QuickActionStorage storage(defaults);
    const QList<QuickAction> expected{{0, QuickActionType::newLine}, {1, QuickActionType::date},
                                      {2, QuickActionType::time},    {3, QuickActionType::tab},
                                      {4, QuickActionType::undo},    {5, QuickActionType::none}};
    EXPECT_EQ(storage.actions(), expected);
    EXPECT_FALSE(defaults.contains(QuickActionStorage::storageKey));
}

TEST_F(QuickActionStorageTest, SixStoredSlotsAreTakenInStoredOrderWithTheirIds)
{
    QJsonArray reversed;
    // Ids run against the positions: "left" comes first with id 5 and "openFile" last with id 0.
    // Sorting by id on loading would swap them. The "extra" key must not make an entry unusable.
    const QStringList kinds{"left", "right", "bilateral", "separator", "custom2", "openFile"};
    for (int i = 0; i < 6; ++i)
        reversed.append(QJsonObject{{"actionType", kinds[i]}, {"id", 5 - i}, {"extra", true}});
    defaults.set(QuickActionStorage::storageKey, QJsonDocument(reversed).toJson());
    QuickActionStorage storage(defaults);
    ASSERT_EQ(storage.actions().size(), 6);
    EXPECT_EQ(storage.actions().first(), (QuickAction{5, QuickActionType::left}));
    EXPECT_EQ(storage.actions().last(), (QuickAction{0, QuickActionType::openFile}));
}

TEST_F(QuickActionStorageTest, AChangedSlotIsPublishedAndSavedAsSixCompactObjects)
{
    QuickActionStorage storage(defaults);
    int published = 0;
    QObject::connect(&storage, &QuickActionStorage::actionsChanged, [&] { ++published; });
    storage.replaceAction(2, {2, QuickActionType::custom1});
    // Valid slots are 0 to 5, so 6 and -1 are ignored without a signal, which leaves the count at
    // 1 from the change to slot 2.
    storage.replaceAction(6, {6, QuickActionType::date});
    storage.replaceAction(-1, {-1, QuickActionType::date});
    EXPECT_EQ(published, 1);
    storage.save();

    const QByteArray stored = defaults.object(QuickActionStorage::storageKey).toByteArray();
    EXPECT_FALSE(stored.contains('\n'));
    const QJsonArray array = QJsonDocument::fromJson(stored).array();
    ASSERT_EQ(array.size(), 6);
    // Whole objects are compared, so a third key in a saved entry would fail here.
    EXPECT_EQ(array.at(2).toObject(), (QJsonObject{{"id", 2}, {"actionType", "custom1"}}));
    EXPECT_EQ(QuickActionStorage(defaults).actions(), storage.actions());
}

TEST_F(QuickActionStorageTest, CustomTextsAndFilePathsBelongToTheSlotNumber)
{
    QuickActionStorage storage(defaults);
    EXPECT_EQ(storage.customText(3), "");
    EXPECT_EQ(storage.filePath(3), "");

    storage.setCustomText(QStringLiteral("Reviewed {{date}}"), 3);
    storage.setFilePath(QStringLiteral("/home/medic/forms/consent.pdf"), 4);
    storage.replaceAction(4, {4, QuickActionType::none});
    // save() is not called in this test, so both setters must reach the defaults by themselves.
    // The variable is stored as typed, not resolved.
    EXPECT_EQ(defaults.object(QStringLiteral("quickAction_customText_3")), QStringLiteral("Reviewed {{date}}"));
    EXPECT_EQ(defaults.object(QStringLiteral("quickAction_filePath_4")), QStringLiteral("/home/medic/forms/consent.pdf"));
    EXPECT_EQ(storage.customText(3), "Reviewed {{date}}");
    // Text and path are separate even for the same slot: slot 4 has a path but no text, and
    // setting its kind to none has not removed the path.
    EXPECT_EQ(storage.customText(4), "");
    EXPECT_EQ(storage.filePath(4), "/home/medic/forms/consent.pdf");
}
