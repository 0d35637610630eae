#include "library/TemplateDragPayload.h"

#include "canvas/TemplateDropPayload.h"

#include "QtPrinting.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

ButtonTemplate sample(const QString& label, const QString& output)
{
    ButtonTemplate made;
    made.id = QUuid::fromString(QStringLiteral("0b7e3a52-9c7b-4c38-9e6a-4c5b1e7f0a11"));
    made.label = label;
    made.output = output;
    made.description = label;
    made.category = "Exam";
    made.width = 80;
    made.height = 40;
    return made;
}

} // namespace

TEST(TemplateDragPayloadTest, EndsWithThePickedSizeNotTheTemplates)
{
    const struct {
        ButtonSize size;
        QString ending;
    } cases[] = {
        {ButtonSize::small, "||40.0||20.0"},
        {ButtonSize::standard, "||60.0||30.0"},
        {ButtonSize::large, "||80.0||40.0"},
    };
    for (const auto& c : cases) {
        const QString payload = *templateDragPayload(sample("A", "a"), c.size);
        EXPECT_TRUE(payload.endsWith(c.ending)) << payload.toStdString();
        EXPECT_EQ(payload.count("||"), 2) << payload.toStdString();
        EXPECT_FALSE(payload.contains('\n'));
    }
}

TEST(TemplateDragPayloadTest, JsonCarriesTheTemplateWithAnUpperCaseIdAndOnlyPresentColours)
{
    ButtonTemplate coloured = sample("A", "a");
    coloured.colorHex = "#10B981";
    const QString payload = *templateDragPayload(coloured, ButtonSize::standard);
    const QJsonObject json =
        QJsonDocument::fromJson(payload.left(payload.size() - QString("||60.0||30.0").size()).toUtf8()).object();
    EXPECT_EQ(json["id"].toString(), "0B7E3A52-9C7B-4C38-9E6A-4C5B1E7F0A11");
    EXPECT_EQ(json["width"].toDouble(), 80);
    EXPECT_EQ(json["colorHex"].toString(), "#10B981");
    EXPECT_FALSE(json.contains("textColorHex"));
    EXPECT_EQ(json.keys(), (QStringList{"category", "colorHex", "description", "height", "id", "label", "output",
                                        "width"}));
}

TEST(TemplateDragPayloadTest, TheCanvasReadsBackWhatTheRowsWrite)
{
    const struct {
        QString label;
        QString output;
    } cases[] = {
        {"Plain", "text"},
        {"a||b", "c||d||e"},
        {"||", "||60.0||30.0"},
        {"Quote \" and \\ and /", "Line 1\nLine 2\t{{tab}}"},
        {"Ünïcødé ✓", "😀"},
        {"", ""},
    };
    for (ButtonSize size : ButtonSizes::allCases()) {
        for (const auto& c : cases) {
            ButtonTemplate sent = sample(c.label, c.output);
            sent.textColorHex = "#000000";
            const std::optional<TemplateDropPayload> read =
                TemplateDropPayload::read(*templateDragPayload(sent, size));
            ASSERT_TRUE(read.has_value()) << c.label.toStdString();
            EXPECT_EQ(read->buttonTemplate.label, c.label);
            EXPECT_EQ(read->buttonTemplate.output, c.output);
            EXPECT_EQ(read->buttonTemplate.textColorHex, QString("#000000"));
            EXPECT_EQ(read->buttonTemplate.colorHex, std::nullopt);
            EXPECT_EQ(read->width, ButtonSizes::width(size));
            EXPECT_EQ(read->height, ButtonSizes::height(size));
        }
    }
}

TEST(ButtonSizeTest, RawValuesAreExactAndOrdered)
{
    QStringList names;
    for (ButtonSize size : ButtonSizes::allCases()) {
        names.append(ButtonSizes::rawValue(size));
        EXPECT_EQ(ButtonSizes::fromRawValue(names.last()), size);
    }
    EXPECT_EQ(names, (QStringList{"Small", "Standard", "Large"}));
    for (const QString other : {"small", "STANDARD", "Large ", ""})
        EXPECT_EQ(ButtonSizes::fromRawValue(other), std::nullopt) << other.toStdString();
}
