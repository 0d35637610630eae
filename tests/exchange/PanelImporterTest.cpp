#include "ExchangeSandbox.h"

#include "exchange/SnakeCaseKeys.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class PanelImporterTest : public ::testing::Test {
protected:
    QString writePanel(const QString& name, const PanelDefinition& panel) const
    {
        return sandbox.writeFile(name, JsonWriter::textOf(panel).value());
    }

    ExchangeSandbox sandbox;
    PanelsStore& store = sandbox.store;
    PanelImporter& importer = sandbox.importer;
};

TEST(SnakeCaseKeysTest, ConvertsKeysAsTheTolerantReadersMatchThem)
{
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
    const QJsonObject finding{{"graded_responses", QJsonObject{{"grade_one", QJsonObject{{"image_path", "a"}}}}}};
    const QJsonObject converted = SnakeCaseKeys::convert(finding).toObject();
    EXPECT_EQ(converted, (QJsonObject{{"gradedResponses", QJsonObject{{"grade_one", QJsonObject{{"imagePath", "a"}}}}}}));
    const QJsonArray unchanged{QJsonObject{{"title", "x"}}};
    EXPECT_EQ(SnakeCaseKeys::convert(unchanged), unchanged);
}

TEST_F(PanelImporterTest, UniqueIdsCountUpFromTwo)
{
    store.setPanels({panelWithButtonImage("abc", std::nullopt), panelWithButtonImage("abc-2", std::nullopt)});
    EXPECT_EQ(importer.uniquePanelID("free"), "free");
    EXPECT_EQ(importer.uniquePanelID("abc"), "abc-3");
    EXPECT_EQ(importer.uniquePanelID("abc-2"), "abc-2-2");
}

TEST_F(PanelImporterTest, AnEmptyArrayAddsNothingButSavesAndGivesAnIdOfNoPanel)
{
    const QString path = sandbox.writeFile("empty.json", "[]");
    const ImportResult result = importer.importPanel(path);
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(uuidFromText(result.panelID()));
    EXPECT_TRUE(store.panels().isEmpty());
    EXPECT_TRUE(QFile::exists(sandbox.panelsFile()));
}

TEST_F(PanelImporterTest, ForeignButtonsGetFreshIdsAndNamelessFilesTheDefaultTitle)
{
    const QString id = uuidText(QUuid::createUuid());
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
    store.reloadWorkingButtons();
    const PanelDefinition imported = samplePanel("Imported", 3);
    ASSERT_TRUE(importer.importPanel(writePanel("in.vtp", imported)).ok());
    EXPECT_TRUE(store.isEditing());
    EXPECT_EQ(store.selectedPanelID(), imported.id);
    EXPECT_EQ(store.workingButtons(), imported.buttons);
    EXPECT_EQ(store.panels()[0], first);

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
    ASSERT_TRUE(importer.importPanelFile(path, std::nullopt).ok());
    ASSERT_TRUE(importer.importPanelFile(path, QString()).ok());
    ASSERT_EQ(store.panels().size(), 2);
    EXPECT_NE(store.panels()[0].id, store.panels()[1].id);
    EXPECT_NE(store.panels()[0].id, panel.id);
    EXPECT_EQ(store.panels()[0].title, "Dropped");
    EXPECT_EQ(store.panels()[1].title, "");
    EXPECT_NE(store.panels()[0].buttons[0].id, panel.buttons[0].id);
    EXPECT_TRUE(store.isEditing());
    EXPECT_EQ(store.workingButtons(), store.panels()[1].buttons);
    const Breadcrumb crumb = sandbox.reporting.client.breadcrumbs().back();
    EXPECT_EQ(crumb.category, "usage");
    EXPECT_EQ(crumb.data, (QVariantMap{{"button_count", 2}, {"panel_title", ""}}));
}

TEST_F(PanelImporterTest, TheSamePackageTwiceGivesTwoPanelsSharingOneFolder)
{
    const QString package = sandbox.home.filePath("Twice.vtppkg");
    writePanel("Twice.vtppkg/panel.json", panelWithButtonImage("twice", QStringLiteral("images/a.png")));
    sandbox.writeFile("Twice.vtppkg/images/a.png", "one");
    ASSERT_TRUE(importer.importPanel(package).ok());
    sandbox.writeFile("Twice.vtppkg/images/a.png", "two");
    ASSERT_TRUE(importer.importPanelFile(package, std::nullopt).ok());
    ASSERT_EQ(store.panels().size(), 2);
    EXPECT_NE(store.panels()[0].id, store.panels()[1].id);
    EXPECT_EQ(store.panels()[0].buttons[0].imagePath(), store.panels()[1].buttons[0].imagePath());
    EXPECT_EQ(ExchangeSandbox::readFile(sandbox.panelImages() + "/twice/a.png"), "two");
    EXPECT_EQ(store.selectedPanelID(), store.panels()[1].id);
}

TEST_F(PanelImporterTest, APackageCopyThatFailsMidwayKeepsWhatWasCopiedAndAddsNoPanel)
{
    const QString package = sandbox.home.filePath("Midway.vtppkg");
    writePanel("Midway.vtppkg/panel.json", panelWithButtonImage("midway", QStringLiteral("images/a.png")));
    sandbox.writeFile("Midway.vtppkg/images/a.png", "a");
    sandbox.writeFile("Midway.vtppkg/images/b.png", "b");
    sandbox.writeFile(".local/share/Vantrel/PanelImages/midway/b.png/inside", "in the way");
    const ImportResult result = importer.importPanel(package);
    ASSERT_FALSE(result.ok());
    EXPECT_TRUE(result.error().contains("b.png")) << result.error().toStdString();
    EXPECT_EQ(ExchangeSandbox::readFile(sandbox.panelImages() + "/midway/a.png"), "a");
    EXPECT_TRUE(store.panels().isEmpty());
    EXPECT_FALSE(QFile::exists(sandbox.panelsFile()));
}

TEST_F(PanelImporterTest, ADroppedArrayCountsItsPanelsInTheBreadcrumb)
{
    const QString path = sandbox.writeFile("three.vtp", PanelListCodec::encode({samplePanel("A"), samplePanel("B"),
                                                                                 samplePanel("C")}).value());
    ASSERT_TRUE(importer.importPanelFile(path, QStringLiteral("ignored")).ok());
    const Breadcrumb crumb = sandbox.reporting.client.breadcrumbs().back();
    EXPECT_EQ(crumb.message, "Feature: import_panels");
    EXPECT_EQ(crumb.data, (QVariantMap{{"panel_count", 3}}));
    EXPECT_EQ(store.selectedPanelID(), store.panels()[0].id);
}

} // namespace
