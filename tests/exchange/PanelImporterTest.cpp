/*
 * Drives the panel importer against a sandboxed home and store and checks what an import leaves
 * behind: ids, titles, pictures, selection, saved file and breadcrumbs. The import tests write
 * their input into the sandbox, run the import to its end and then read the store they share with
 * the importer. Ordinary imports go through importPanel, dropped files through importPanelFile,
 * and JSON text through importPanelArray. Saves finish later than the import, so the tests that
 * look for the panels file wait for them first. Two plain tests cover the key conversion alone,
 * without a store.
 */
#include "ExchangeSandbox.h"
#include "FileSizeLimit.h"

#include "exchange/SnakeCaseKeys.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QFile>
#include <QTimer>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <functional>

namespace {

// GoogleTest builds a new fixture for each test, so panels, files and breadcrumbs of one test
// never show up in another.
class PanelImporterTest : public ::testing::Test {
protected:
    // The name may lead into a folder: the package tests pass "Twice.vtppkg/panel.json" to build a
    // package piece by piece. Returns the path that the importer is then given.
    QString writePanel(const QString& name, const PanelDefinition& panel) const
    {
        return sandbox.writeFile(name, JsonWriter::textOf(panel).value());
    }

    // Has to stay declared above the two references, which bind to its members: members are
    // initialized in the order of their declaration.
    ExchangeSandbox sandbox;
    PanelsStore& store = sandbox.store;
    PanelImporter& importer = sandbox.importer;
};

TEST(SnakeCaseKeysTest, ConvertsKeysAsTheTolerantReadersMatchThem)
{
    // Underscores at either end stay, those between words go, and each word after the first gets a
    // capital. "__a__b__" keeps two in front and two behind, and its middle "a__b" becomes "aB",
    // which gives "__aB__". A key without inner underscores keeps its case, as "colorHex" does,
    // while "ALL_CAPS" is lowered first and ends as "allCaps".
    const struct {
        const char* key;
        const char* converted;
    } cases[] = {
        {"color_hex", "colorHex"},       {"Color_Hex", "colorHex"},     {"text_color_hex", "textColorHex"},
        {"accent_hex", "accentHex"},     {"colorHex", "colorHex"},      {"id_uuid", "idUuid"},
        {"_private_key_", "_privateKey_"}, {"__a__b__", "__aB__"},      {"leading_", "leading_"},
        {"_", "_"},                      {"", ""},                      {"a__b", "aB"},
        {"ALL_CAPS", "allCaps"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SnakeCaseKeys::convertKey(QString::fromLatin1(c.key)), QString::fromLatin1(c.converted)) << c.key;
}

TEST(SnakeCaseKeysTest, GradeTextsAreDataAndKeepTheirSpelling)
{
    // Three levels of keys: the outer and the innermost are field names and get converted, but
    // "grade_one" directly below "graded_responses" is a text of the user's and must come through
    // unchanged.
    const QJsonObject finding{{"graded_responses", QJsonObject{{"grade_one", QJsonObject{{"image_path", "a"}}}}}};
    const QJsonObject converted = SnakeCaseKeys::convert(finding).toObject();
    EXPECT_EQ(converted, (QJsonObject{{"gradedResponses", QJsonObject{{"grade_one", QJsonObject{{"imagePath", "a"}}}}}}));
    // The top level may be an array as well as an object; keys that need no conversion leave it
    // equal to the input.
    const QJsonArray unchanged{QJsonObject{{"title", "x"}}};
    EXPECT_EQ(SnakeCaseKeys::convert(unchanged), unchanged);
}

TEST_F(PanelImporterTest, UniqueIdsCountUpFromTwo)
{
    store.setPanels({panelWithButtonImage("abc", std::nullopt), panelWithButtonImage("abc-2", std::nullopt)});
    EXPECT_EQ(importer.uniquePanelID("free"), "free");
    // Both "abc" and "abc-2" are taken, so the count goes on to 3.
    EXPECT_EQ(importer.uniquePanelID("abc"), "abc-3");
    // A number at the end of the wanted id isn't counted up: the suffix is appended to the whole
    // id, so "abc-2" becomes "abc-2-2" and not "abc-3".
    EXPECT_EQ(importer.uniquePanelID("abc-2"), "abc-2-2");
}

TEST_F(PanelImporterTest, AnEmptyArrayAddsNothingButSavesAndGivesAnIdOfNoPanel)
{
    const QString path = sandbox.writeFile("empty.json", "[]");
    const ImportResult result = importer.importPanel(path);
    ASSERT_TRUE(result.ok());
    // The result of a successful import carries an id even when there is no panel to name; a
    // caller can't take it as proof that the store holds such a panel.
    EXPECT_TRUE(uuidFromText(result.panelID()));
    EXPECT_TRUE(store.panels().isEmpty());
    store.waitForSaves();
    EXPECT_TRUE(QFile::exists(sandbox.panelsFile()));
}

TEST_F(PanelImporterTest, ForeignButtonsGetFreshIdsAndNamelessFilesTheDefaultTitle)
{
    const QString id = uuidText(QUuid::createUuid());
    // Nothing stands before the extension and the JSON has no title, so neither can name the panel
    // and the default title is used.
    const QString path = sandbox.writeFile(".json", QStringLiteral(R"({"buttons": [{"id": "%1"}]})").arg(id).toUtf8());
    ASSERT_TRUE(importer.importPanel(path).ok());
    EXPECT_EQ(store.panels()[0].title, "Imported Panel");
    EXPECT_NE(uuidText(store.panels()[0].buttons[0].id), id);
}

TEST_F(PanelImporterTest, SingleImportKeepsEditModeAndShowsTheNewButtons)
{
    const PanelDefinition first = panelWithButtonImage("first", std::nullopt);
    store.setPanels({first});
    store.setSelectedPanelID(first.id);
    store.setEditing(true);
    // Loads the first panel's buttons into the working copy, so that the check below sees the
    // import replace them.
    store.reloadWorkingButtons();
    const PanelDefinition imported = samplePanel("Imported", 3);
    ASSERT_TRUE(importer.importPanel(writePanel("in.vtp", imported)).ok());
    EXPECT_TRUE(store.isEditing());
    EXPECT_EQ(store.selectedPanelID(), imported.id);
    EXPECT_EQ(store.workingButtons(), imported.buttons);
    // The switch to the imported panel in edit mode must not write working buttons into the panel
    // that was selected before.
    EXPECT_EQ(store.panels()[0], first);

    // Second round, outside edit mode and with a button selected: the import clears that
    // selection, and since the id is now taken the same file arrives under "-2".
    store.setEditing(false);
    store.setSelection({imported.buttons[0].id});
    ASSERT_TRUE(importer.importPanel(writePanel("again.vtp", imported)).ok());
    EXPECT_TRUE(store.selection().isEmpty());
    EXPECT_EQ(store.selectedPanelID(), imported.id + "-2");
}

TEST_F(PanelImporterTest, DroppedFilesAlwaysGetFreshIdsAndKeepEditMode)
{
    const PanelDefinition panel = samplePanel("Dropped", 2);
    const QString path = writePanel("dropped.vtp", panel);
    store.setEditing(true);
    // No title given keeps the title in the file, while an empty string counts as a given title
    // and replaces it. The two imports of one file therefore end as "Dropped" and "".
    ASSERT_TRUE(importer.importPanelFile(path, std::nullopt).ok());
    ASSERT_TRUE(importer.importPanelFile(path, QString()).ok());
    ASSERT_EQ(store.panels().size(), 2);
    EXPECT_NE(store.panels()[0].id, store.panels()[1].id);
    // Even the first drop gets a new id, although the file's own id is still free; importPanel
    // would have kept it.
    EXPECT_NE(store.panels()[0].id, panel.id);
    EXPECT_EQ(store.panels()[0].title, "Dropped");
    EXPECT_EQ(store.panels()[1].title, "");
    EXPECT_NE(store.panels()[0].buttons[0].id, panel.buttons[0].id);
    EXPECT_TRUE(store.isEditing());
    EXPECT_EQ(store.workingButtons(), store.panels()[1].buttons);
    // The last breadcrumb belongs to the second drop, hence the empty title.
    const Breadcrumb crumb = sandbox.reporting.client.breadcrumbs().back();
    EXPECT_EQ(crumb.category, "usage");
    EXPECT_EQ(crumb.data, (QVariantMap{{"button_count", 2}, {"panel_title", ""}}));
}

// A colleague's update of a package carries the same panel id as the first copy: each import's
// pictures go into the folder of the id its own panel gets.
TEST_F(PanelImporterTest, TheSamePackageTwiceLeavesTheFirstPanelsPicturesAsTheyWere)
{
    // A package is a folder with panel.json and its pictures beside it; the image path in the JSON
    // is relative to that folder.
    const QString package = sandbox.home.filePath("Twice.vtppkg");
    writePanel("Twice.vtppkg/panel.json", panelWithButtonImage("twice", QStringLiteral("images/a.png")));
    sandbox.writeFile("Twice.vtppkg/images/a.png", "one");
    ASSERT_TRUE(importer.importPanel(package).ok());
    // Overwrites the picture inside the package, so the content tells which import a copied
    // picture came from.
    sandbox.writeFile("Twice.vtppkg/images/a.png", "two");
    ASSERT_TRUE(importer.importPanelFile(package, std::nullopt).ok());

    ASSERT_EQ(store.panels().size(), 2);
    // Pairs each panel with the content its own picture must have. If both imports shared a
    // folder, the first panel would show "two".
    for (const auto& [panel, picture] : {std::pair{store.panels()[0], "one"}, std::pair{store.panels()[1], "two"}}) {
        SCOPED_TRACE(picture);
        EXPECT_EQ(panel.buttons[0].imagePath(), sandbox.panelImages() + "/" + panel.id + "/a.png");
        EXPECT_EQ(ExchangeSandbox::readFile(*panel.buttons[0].imagePath()), picture);
    }
    EXPECT_NE(store.panels()[0].id, store.panels()[1].id);
    // The package's own id never becomes a folder name, not even for the first import, when it was
    // still free.
    EXPECT_FALSE(QFile::exists(sandbox.panelImages() + "/twice"));
    EXPECT_EQ(store.selectedPanelID(), store.panels()[1].id);
}

// A picture folder outlives its panel in the store (a deleted panel, one a backup may bring back,
// one a package brought under another id): an exported panel of that id writes elsewhere.
TEST_F(PanelImporterTest, EmbeddedPicturesNeverGoIntoAPictureFolderThatIsThere)
{
    // The folder of the id "knee" exists while the store has no such panel, so a look at the store
    // alone would find the id free.
    const QString inUse = sandbox.writeFile(".local/share/Vantrel/PanelImages/knee/logo.png", "in use");
    const QString picture = QString::fromLatin1(QByteArray("new").toBase64());
    const QString path = writePanel("Knee.vtp", panelWithButtonImage("knee", QStringLiteral("logo.png"), picture));
    // The same panel comes once as a file and once as the text of an array. The std::function
    // wrappers give the two lambdas one type, which the list in the loop needs.
    for (const auto& import : {std::function([&] { return importer.importPanel(path); }),
                               std::function([&] { return importer.importPanelArray("[" + ExchangeSandbox::readFile(path) + "]"); })}) {
        ASSERT_TRUE(import().ok());
        const PanelDefinition& added = store.panels().last();
        EXPECT_NE(added.id, "knee");
        EXPECT_EQ(added.buttons[0].imagePath(), sandbox.panelImages() + "/" + added.id + "/logo.png");
        EXPECT_EQ(ExchangeSandbox::readFile(*added.buttons[0].imagePath()), "new");
    }
    EXPECT_EQ(ExchangeSandbox::readFile(inUse), "in use");
    // The first pass finds the folder "knee" and moves on to "knee-2"; the second finds that one
    // taken as well and gets "knee-3".
    EXPECT_EQ(store.panels()[0].id, "knee-2");
    EXPECT_EQ(store.panels()[1].id, "knee-3");

    // A panel without pictures keeps the id it brings.
    ASSERT_TRUE(importer.importPanel(writePanel("Plain.vtp", panelWithButtonImage("knee", std::nullopt))).ok());
    // The folder "knee" is still there, but it matters only to a panel that brings pictures to
    // write.
    EXPECT_EQ(store.panels().last().id, "knee");
}

TEST_F(PanelImporterTest, APackageCopyThatFailsMidwayKeepsWhatWasCopiedAndAddsNoPanel)
{
    const QString package = sandbox.home.filePath("Midway.vtppkg");
    writePanel("Midway.vtppkg/panel.json", panelWithButtonImage("midway", QStringLiteral("images/a.png")));
    sandbox.writeFile("Midway.vtppkg/images/a.png", "a");
    // At 100 bytes this one exceeds the limit of 50 set below, while the single byte of a.png
    // fits.
    sandbox.writeFile("Midway.vtppkg/images/b.png", QByteArray(100, 'b'));
    // The lambda confines the limit object to the import: the package is written before it exists,
    // and it is gone before the checks run.
    const ImportResult result = [&] {
        // The disk fills up after the first picture.
        const FileSizeLimit full(50);
        return importer.importPanel(package);
    }();
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains("b.png")) << result.error().toStdString();
    // A failed import gives no panel id, so the folder is found by listing; the picture copied
    // before the failure stays in it.
    const QStringList folders = ExchangeSandbox::entries(sandbox.panelImages());
    ASSERT_EQ(folders.size(), 1);
    EXPECT_EQ(ExchangeSandbox::readFile(sandbox.panelImages() + "/" + folders[0] + "/a.png"), "a");
    EXPECT_TRUE(store.panels().isEmpty());
    // Without this wait the missing file could just mean that a save was still under way.
    store.waitForSaves();
    EXPECT_FALSE(QFile::exists(sandbox.panelsFile()));
}

// The main thread goes on with its timers (and painting, and termination requests) while a
// large file is read and decoded; the store changes only once the whole file is read.
TEST_F(PanelImporterTest, ALargeFileIsReadWhileTheMainThreadGoesOnTurning)
{
    // With ten buttons each, that is 30000 buttons to decode, enough work for the timer below to
    // fire before the import returns.
    constexpr int count = 3000;
    QList<PanelDefinition> panels;
    for (int index = 0; index < count; ++index)
        panels << samplePanel(QStringLiteral("Panel %1").arg(index), 10);
    const QString path = sandbox.writeFile("large.vtp", PanelListCodec::encode(panels).value());
    for (const auto& import : {std::function([&] { return importer.importPanel(path); }),
                               std::function([&] { return importer.importPanelFile(path, std::nullopt); })}) {
        const qsizetype before = store.panels().size();
        // Tells a timer that fires during the import from one that fires after it. Had the import
        // blocked the event loop, the optional would stay empty, and an empty optional never
        // equals a number.
        bool importing = true;
        std::optional<qsizetype> panelsWhileImporting;
        QTimer::singleShot(0, [&] {
            if (importing)
                panelsWhileImporting = store.panels().size();
        });
        ASSERT_TRUE(import().ok());
        importing = false;
        // The store isn't cleared between the passes: before is 0 in the first and 3000 in the
        // second, and the count during the import must still be the old one.
        EXPECT_EQ(panelsWhileImporting, before);
        EXPECT_EQ(store.panels().size(), before + count);
    }
}

TEST_F(PanelImporterTest, ADroppedArrayCountsItsPanelsInTheBreadcrumb)
{
    const QString path = sandbox.writeFile("three.vtp", PanelListCodec::encode({samplePanel("A"), samplePanel("B"),
                                                                                 samplePanel("C")}).value());
    ASSERT_TRUE(importer.importPanelFile(path, QStringLiteral("ignored")).ok());
    const Breadcrumb crumb = sandbox.reporting.client.breadcrumbs().back();
    EXPECT_EQ(crumb.message, "Feature: import_panels");
    // The whole map is compared, so an array reports neither the title passed in nor a button
    // count, unlike a single dropped panel.
    EXPECT_EQ(crumb.data, (QVariantMap{{"panel_count", 3}}));
    // Of several imported panels the first one is selected, not the last.
    EXPECT_EQ(store.selectedPanelID(), store.panels()[0].id);
}

} // namespace
