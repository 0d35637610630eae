#include "ExchangeSandbox.h"

#include "exchange/Base64Text.h"
#include "exchange/ImageLocalizer.h"
#include "model/text/UuidText.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

const QByteArray first("first picture/");
const QByteArray second("second picture");
const QString firstData = QString::fromLatin1(first.toBase64());
const QString secondData = QString::fromLatin1(second.toBase64());

class ImageLocalizerTest : public ::testing::Test {
protected:
    QString folder(const QString& id) const { return sandbox.panelImages() + QLatin1Char('/') + id; }
    QString file(const QString& id, const QString& name) const { return folder(id) + QLatin1Char('/') + name; }

    ExchangeSandbox sandbox;
};

PanelItem imageItem(const QString& id, const QString& path, const std::optional<QString>& data)
{
    return PanelItem{PanelItem::Image{id, path, data}};
}

TEST(Base64TextTest, OnlyStrictlyPaddedStandardTextDecodes)
{
    const struct {
        const char* text;
        std::optional<QByteArray> decoded;
    } cases[] = {
        {"", QByteArray()},
        {"YWJj", QByteArray("abc")},
        {"YWI=", QByteArray("ab")},
        {"YQ==", QByteArray("a")},
        {"+/+/", QByteArray::fromBase64("+/+/")},
        {"YQ", std::nullopt},
        {"YWI", std::nullopt},
        {"YQ==YQ==", std::nullopt},
        {"Y===", std::nullopt},
        {"YW\nJj", std::nullopt},
        {"YWJj\n", std::nullopt},
        {"YW Jj", std::nullopt},
        {"-_-_", std::nullopt},
        {"YWJ\xC3\xA9", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Base64Text::decodeStrict(QString::fromUtf8(c.text)), c.decoded) << c.text;
}

TEST_F(ImageLocalizerTest, WritesEveryKindOfRecordAndRemovesTheData)
{
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("P1"), QStringLiteral("images/logo.png"), firstData);
    PanelButton unnamed(QUuid::createUuid(), QStringLiteral("B"), 0, 0, 60, 30);
    unnamed.setImageData(secondData);
    PanelButton plain(QUuid::createUuid(), QStringLiteral("C"), 0, 0, 60, 30);
    plain.setImagePath(QStringLiteral("/elsewhere/kept.png"));
    panel.buttons << unnamed << plain;
    InteractivePanelSpec spec;
    spec.referenceImageData = firstData;
    spec.items << imageItem(QStringLiteral("s1"), QString(), secondData);
    InteractiveFinding finding;
    finding.id = QStringLiteral("f1");
    finding.gradedResponses = QMap<QString, GradedResponseInfo>{
        {QStringLiteral("Grade 2"), {QString(), QStringLiteral("two"), firstData}},
        {QStringLiteral("3"), {QStringLiteral("kept/path.png"), std::nullopt, std::nullopt}}};
    spec.items << PanelItem{finding};
    panel.interactiveSpec = spec;

    ImageLocalizer::localizeImages(panel);

    EXPECT_EQ(panel.buttons[0].imagePath(), file("P1", "logo.png"));
    EXPECT_EQ(panel.buttons[0].imageData(), std::nullopt);
    const QString unnamedFile = file("P1", "button_" + uuidText(unnamed.id) + ".png");
    EXPECT_EQ(panel.buttons[1].imagePath(), unnamedFile);
    EXPECT_EQ(panel.buttons[2], plain);
    EXPECT_EQ(panel.interactiveSpec->referenceImagePath, file("P1", "reference.png"));
    EXPECT_EQ(panel.interactiveSpec->referenceImageData, std::nullopt);
    EXPECT_EQ(panel.interactiveSpec->items[0], imageItem("s1", file("P1", "section_s1.png"), std::nullopt));
    const auto& responses = *std::get<InteractiveFinding>(panel.interactiveSpec->items[1].row).gradedResponses;
    EXPECT_EQ(responses["Grade 2"], (GradedResponseInfo{file("P1", "f1_Grade 2.png"), QStringLiteral("two"), {}}));
    EXPECT_EQ(responses["3"], (GradedResponseInfo{"kept/path.png", std::nullopt, std::nullopt}));

    EXPECT_EQ(ExchangeSandbox::readFile(file("P1", "logo.png")), first);
    EXPECT_EQ(ExchangeSandbox::readFile(unnamedFile), second);
    EXPECT_EQ(ExchangeSandbox::readFile(file("P1", "f1_Grade 2.png")), first);
    EXPECT_EQ(ExchangeSandbox::entries(folder("P1")).size(), 5);
}

TEST_F(ImageLocalizerTest, APanelWithoutDataIsUnchangedAndMakesNoFolder)
{
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("P2"), QStringLiteral("/x/y.png"));
    panel.interactiveSpec = InteractivePanelSpec();
    panel.interactiveSpec->items << imageItem("i", "/x/z.png", std::nullopt);
    const PanelDefinition before = panel;
    ImageLocalizer::localizeImages(panel);
    EXPECT_EQ(panel, before);
    EXPECT_FALSE(QDir(sandbox.panelImages()).exists());
}

TEST_F(ImageLocalizerTest, FailedWritesDropTheDataAndKeepOrEmptyThePath)
{
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("P3"), QStringLiteral("old/logo.png"),
                                                 QStringLiteral("YWJj\n"));
    panel.interactiveSpec = InteractivePanelSpec();
    panel.interactiveSpec->referenceImagePath = QStringLiteral("ref.png");
    panel.interactiveSpec->referenceImageData = QStringLiteral("not base64");
    panel.interactiveSpec->items << imageItem("i", "pic.png", QStringLiteral("YQ"));
    ImageLocalizer::localizeImages(panel);
    EXPECT_EQ(panel.buttons[0].imagePath(), "old/logo.png");
    EXPECT_EQ(panel.buttons[0].imageData(), std::nullopt);
    EXPECT_EQ(panel.interactiveSpec->referenceImagePath, "ref.png");
    EXPECT_EQ(panel.interactiveSpec->referenceImageData, std::nullopt);
    EXPECT_EQ(panel.interactiveSpec->items[0], imageItem("i", QString(), std::nullopt));
    EXPECT_TRUE(ExchangeSandbox::entries(folder("P3")).isEmpty());
}

TEST_F(ImageLocalizerTest, NamesFromTheFileNeverLeaveThePanelsFolder)
{
    const struct {
        const char* storedPath;
        const char* itemID;
        const char* writtenName;
    } cases[] = {
        {"../../escape.png", "a", "escape.png"},
        {"images/..", "b", "section_b.png"},
        {"images/.", "c", "section_c.png"},
        {"dir/", "d", "section_d.png"},
        {"bad\nname.png", "e", "section_e.png"},
        {"", "../f", nullptr},
        {"..", "g/h", nullptr},
        {"", "..", "section_...png"},
    };
    for (const auto& c : cases) {
        PanelDefinition panel = samplePanel("Names", 0);
        panel.id = QStringLiteral("P4");
        panel.interactiveSpec = InteractivePanelSpec();
        panel.interactiveSpec->items << imageItem(c.itemID, c.storedPath, firstData);
        ImageLocalizer::localizeImages(panel);
        const QString path = std::get<PanelItem::Image>(panel.interactiveSpec->items[0].row).imagePath;
        EXPECT_EQ(path, c.writtenName ? file("P4", c.writtenName) : QString()) << c.storedPath << " / " << c.itemID;
    }
    EXPECT_EQ(ExchangeSandbox::entries(sandbox.panelImages()), QStringList{"P4"});
    EXPECT_EQ(ExchangeSandbox::entries(sandbox.home.dataHome() + "/Vantrel"), QStringList{"PanelImages"});
}

TEST_F(ImageLocalizerTest, APanelIdThatIsNoPlainFolderWritesNothing)
{
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("a/../b"), QStringLiteral("/tmp/abs"),
                              QStringLiteral(""), QStringLiteral("a//b"), QStringLiteral("x\ny")}) {
        PanelDefinition panel = panelWithButtonImage(id, QStringLiteral("logo.png"), firstData);
        panel.interactiveSpec = InteractivePanelSpec();
        panel.interactiveSpec->items << imageItem("i", "pic.png", firstData);
        ImageLocalizer::localizeImages(panel);
        EXPECT_EQ(panel.buttons[0].imagePath(), "logo.png") << id.toStdString();
        EXPECT_EQ(panel.buttons[0].imageData(), std::nullopt) << id.toStdString();
        EXPECT_EQ(panel.interactiveSpec->items[0], imageItem("i", QString(), std::nullopt)) << id.toStdString();
    }
    EXPECT_TRUE(ExchangeSandbox::entries(sandbox.panelImages()).isEmpty());
    EXPECT_FALSE(QFile::exists("/tmp/abs/logo.png"));
}

TEST_F(ImageLocalizerTest, SameNamesShareOneFileAndReplaceWhatWasThere)
{
    sandbox.writeFile(".local/share/Vantrel/PanelImages/P5/logo.png", "old");
    QFile::link(sandbox.home.filePath("outside.png"), file("P5", "linked.png"));
    PanelDefinition panel = panelWithButtonImage(QStringLiteral("P5"), QStringLiteral("a/logo.png"), firstData);
    PanelButton other(QUuid::createUuid(), QStringLiteral("B"), 0, 0, 60, 30);
    other.setImagePath(QStringLiteral("b/logo.png"));
    other.setImageData(secondData);
    PanelButton linked(QUuid::createUuid(), QStringLiteral("C"), 0, 0, 60, 30);
    linked.setImagePath(QStringLiteral("linked.png"));
    linked.setImageData(firstData);
    panel.buttons << other << linked;
    ImageLocalizer::localizeImages(panel);
    EXPECT_EQ(panel.buttons[0].imagePath(), file("P5", "logo.png"));
    EXPECT_EQ(panel.buttons[1].imagePath(), file("P5", "logo.png"));
    EXPECT_EQ(ExchangeSandbox::readFile(file("P5", "logo.png")), second);
    EXPECT_EQ(ExchangeSandbox::readFile(file("P5", "linked.png")), first);
    EXPECT_FALSE(QFile::exists(sandbox.home.filePath("outside.png")));
}

} // namespace
