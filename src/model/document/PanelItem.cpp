/*
 * Reads and writes one row as an object whose single key names the case the variant holds.
 * fromJson() looks for the keys of the three plain rows and gives the object under the first one
 * found to that row's reader; without any of them it turns to "finding" and findingFromJson().
 * write() makes the same shape from the current alternative, so a new kind of row needs its key in
 * both.
 */
#include "model/document/PanelItem.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"

using namespace Qt::StringLiterals;

namespace {

JsonResult<PanelItem> readSectionHeading(const JsonNode& json)
{
    JsonReader reader(json);
    PanelItem::SectionHeading heading;
    heading.id = reader.string("id"_L1);
    heading.title = reader.string("title"_L1);
    return reader.result(PanelItem{heading});
}

JsonResult<PanelItem> readSectionBreak(const JsonNode& json)
{
    JsonReader reader(json);
    return reader.result(PanelItem{PanelItem::SectionBreak{reader.string("id"_L1)}});
}

JsonResult<PanelItem> readImage(const JsonNode& json)
{
    JsonReader reader(json);
    PanelItem::Image image;
    image.id = reader.string("id"_L1);
    image.imagePath = reader.string("imagePath"_L1);
    image.imageData = reader.optionalString("imageData"_L1);
    return reader.result(PanelItem{image});
}

} // namespace

JsonResult<PanelItem> PanelItem::findingFromJson(const JsonNode& json)
{
    // The finding's own error is passed on unchanged; value() is taken only after ok() holds.
    JsonResult<InteractiveFinding> finding = InteractiveFinding::fromJson(json);
    if (!finding.ok())
        return finding.error();
    return PanelItem{std::move(finding).value()};
}

QString PanelItem::id() const
{
    // Compiles only while every alternative has an id member of one and the same type, so a new
    // kind of row needs a QString id too.
    return std::visit([](const auto& payload) { return payload.id; }, row);
}

// The first of the keys present decides the case, even when a later key is there too.
JsonResult<PanelItem> PanelItem::fromJson(const JsonNode& json)
{
    static const std::pair<QLatin1StringView, JsonResult<PanelItem> (*)(const JsonNode&)> cases[] = {
        {"sectionHeading"_L1, readSectionHeading},
        {"sectionBreak"_L1, readSectionBreak},
        {"image"_L1, readImage},
    };
    JsonReader reader(json);
    for (const auto& [key, read] : cases) {
        if (reader.contains(key))
            return reader.result(reader.object(key, read));
    }
    // The fallback, not a fourth tested key: an object with none of the known keys is also read as
    // a finding.
    return reader.result(reader.object("finding"_L1, &PanelItem::findingFromJson));
}

void PanelItem::write(JsonWriter& writer) const
{
    writer.beginObject();
    // The chain has no final else, so an alternative without a branch here would still compile and
    // be written as an empty object, which fromJson() would then take for a finding.
    if (const auto* finding = std::get_if<InteractiveFinding>(&row)) {
        writer.key("finding"_L1);
        finding->write(writer);
    } else if (const auto* heading = std::get_if<SectionHeading>(&row)) {
        writer.key("sectionHeading"_L1);
        writer.beginObject();
        writer.member("id"_L1, heading->id);
        writer.member("title"_L1, heading->title);
        writer.endObject();
    } else if (const auto* sectionBreak = std::get_if<SectionBreak>(&row)) {
        writer.key("sectionBreak"_L1);
        writer.beginObject();
        writer.member("id"_L1, sectionBreak->id);
        writer.endObject();
    } else if (const auto* image = std::get_if<Image>(&row)) {
        writer.key("image"_L1);
        writer.beginObject();
        writer.member("id"_L1, image->id);
        writer.member("imagePath"_L1, image->imagePath);
        writer.optionalMember("imageData"_L1, image->imageData);
        writer.endObject();
    }
    writer.endObject();
}
