#include "ExchangeSandbox.h"

#include "exchange/PanelExport.h"

#include <QFileInfo>

#include <gtest/gtest.h>

// Exported panels of every kind come back through each import with their pictures written,
// byte for byte, into the image folder of the new panel's id, and with their texts as they were,
// also those that begin with a byte-order mark (which a reader drops from the start of a string
// written without escapes).

namespace {

const QByteArray buttonPicture = pngOf(Qt::red);
const QByteArray referencePicture = pngOf(Qt::green);
const QByteArray itemPicture = pngOf(Qt::blue);
const QByteArray gradePicture = pngOf(Qt::yellow);

class ExchangeRoundTripTest : public ::testing::TestWithParam<PanelKind> {
protected:
    PanelDefinition panelWithPictures() const
    {
        PanelDefinition panel = panelWithButtonImage("round", sandbox.writeFile("p/button.png", buttonPicture));
        panel.kind = GetParam();
        panel.title = QStringView(u"\uFEFFKnee").toString();
        panel.buttons[0].label = QStringView(u"\uFEFFA").toString();
        panel.buttons[0].output = QStringView(u"\uFEFF{{date}}").toString();
        if (GetParam() != PanelKind::standard) {
            InteractivePanelSpec spec;
            spec.referenceImagePath = sandbox.writeFile("p/reference.png", referencePicture);
            spec.items << PanelItem{PanelItem::Image{"i1", sandbox.writeFile("p/item.png", itemPicture), std::nullopt}};
            InteractiveFinding finding;
            finding.id = QStringLiteral("f1");
            finding.gradedResponses = QMap<QString, GradedResponseInfo>{
                {QStringLiteral("2"), {sandbox.writeFile("p/grade.png", gradePicture), QStringLiteral("two"), {}}}};
            spec.items << PanelItem{finding};
            panel.interactiveSpec = spec;
        }
        return panel;
    }

    // The picture files of `imported` hold the original bytes, inside its own image folder.
    void expectPictures(const PanelDefinition& imported) const
    {
        const QString folder = sandbox.panelImages() + "/" + imported.id + "/";
        EXPECT_EQ(imported.buttons[0].imagePath(), folder + "button.png");
        EXPECT_EQ(imported.buttons[0].imageData(), std::nullopt);
        EXPECT_EQ(ExchangeSandbox::readFile(folder + "button.png"), buttonPicture);
        if (!imported.interactiveSpec)
            return;
        const InteractivePanelSpec& spec = *imported.interactiveSpec;
        EXPECT_EQ(spec.referenceImagePath, folder + "reference.png");
        EXPECT_EQ(ExchangeSandbox::readFile(folder + "reference.png"), referencePicture);
        EXPECT_EQ(spec.items[0], (PanelItem{PanelItem::Image{"i1", folder + "item.png", std::nullopt}}));
        EXPECT_EQ(ExchangeSandbox::readFile(folder + "item.png"), itemPicture);
        const GradedResponseInfo grade = std::get<InteractiveFinding>(spec.items[1].row).gradedResponses->value("2");
        EXPECT_EQ(grade, (GradedResponseInfo{folder + "grade.png", QStringLiteral("two"), std::nullopt}));
        EXPECT_EQ(ExchangeSandbox::readFile(folder + "grade.png"), gradePicture);
    }

    ExchangeSandbox sandbox;
};

TEST_P(ExchangeRoundTripTest, ExportedPanelsImportWithTheirPictures)
{
    const PanelDefinition original = panelWithPictures();
    sandbox.store.setPanels({original});
    const QString file = sandbox.writeFile("out/Round.vtp", PanelExport::fileText(PanelExport::panelForExport(original)).value());

    ASSERT_TRUE(sandbox.importer.importPanel(file).ok());
    ASSERT_TRUE(sandbox.importer.importPanelFile(file, std::nullopt).ok());
    ASSERT_TRUE(sandbox.importer.importPanelArray("[" + ExchangeSandbox::readFile(file) + "]").ok());

    const QList<PanelDefinition> panels = sandbox.store.panels();
    ASSERT_EQ(panels.size(), 4);
    EXPECT_EQ(panels[0], original);
    EXPECT_EQ(panels[1].id, "round-2");
    EXPECT_NE(panels[2].id, "round");
    EXPECT_EQ(panels[3].id, "round-3");
    for (const PanelDefinition& imported : panels.mid(1)) {
        SCOPED_TRACE(imported.id.toStdString());
        expectPictures(imported);
        EXPECT_EQ(imported.kind, original.kind);
        EXPECT_EQ(imported.title, original.title);
        EXPECT_EQ(imported.buttons[0].label, original.buttons[0].label);
        EXPECT_EQ(imported.buttons[0].output, original.buttons[0].output);
    }
    EXPECT_EQ(panels[1].buttons[0].id, original.buttons[0].id);
    EXPECT_NE(panels[2].buttons[0].id, original.buttons[0].id);
    EXPECT_EQ(sandbox.storedPanels(), panels);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ExchangeRoundTripTest,
                         ::testing::Values(PanelKind::standard, PanelKind::interactive, PanelKind::questionnaire));

} // namespace
