#include "DocumentFixture.h"

#include "model/document/PanelListCodec.h"

#include <QJsonArray>

#include <gtest/gtest.h>

namespace {

// A panels file as the program writes it, with all three kinds and every optional field in use.
QList<PanelDefinition> realisticPanels()
{
    const QByteArray bytes = QJsonDocument(testDataJson(QStringLiteral("panels.json")).toArray()).toJson();
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    EXPECT_TRUE(panels.ok()) << panels.error().description().toStdString();
    return panels.ok() ? panels.value() : QList<PanelDefinition>{};
}

TEST(RoundTripTest, ARealisticPanelsFileLosesNothing)
{
    const QList<PanelDefinition> panels = realisticPanels();
    ASSERT_EQ(panels.size(), 4);
    EXPECT_EQ(panels[1].kind, PanelKind::interactive);
    EXPECT_EQ(panels[2].kind, PanelKind::questionnaire);

    const JsonResult<QByteArray> written = PanelListCodec::encode(panels);
    ASSERT_TRUE(written.ok());
    // Written back it is the file itself, but for the one colour text no reader changes.
    EXPECT_EQ(QJsonValue(QJsonDocument::fromJson(written.value()).array()), testDataJson(QStringLiteral("panels.json")));

    const JsonResult<QList<PanelDefinition>> reread = PanelListCodec::decode(written.value());
    ASSERT_TRUE(reread.ok()) << reread.error().description().toStdString();
    EXPECT_TRUE(reread.value() == panels);
    // Equality leaves embedded button images out; the round trip keeps them all the same.
    EXPECT_EQ(reread.value()[0].buttons[2].imageData(), panels[0].buttons[2].imageData());

    const JsonResult<QByteArray> rewritten = PanelListCodec::encode(reread.value());
    ASSERT_TRUE(rewritten.ok());
    EXPECT_EQ(rewritten.value(), written.value());
}

TEST(RoundTripTest, IndentedOutputReadsBackEqualToo)
{
    const QList<PanelDefinition> panels = realisticPanels();
    JsonWriter::Style indented;
    indented.indented = true;
    const JsonResult<QByteArray> written = PanelListCodec::encode(panels, indented);
    ASSERT_TRUE(written.ok());
    const JsonResult<QList<PanelDefinition>> reread = PanelListCodec::decode(written.value());
    ASSERT_TRUE(reread.ok());
    EXPECT_TRUE(reread.value() == panels);
}

} // namespace
