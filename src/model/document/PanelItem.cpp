#include "model/document/PanelItem.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

namespace {

JsonResult<PanelItem> readSectionHeading(const QJsonValue& json)
{
    JsonReader reader(json);
    PanelItem::SectionHeading heading;
    heading.id = reader.string("id"_L1);
    heading.title = reader.string("title"_L1);
    return reader.result(PanelItem{heading});
}

JsonResult<PanelItem> readSectionBreak(const QJsonValue& json)
{
    JsonReader reader(json);
    return reader.result(PanelItem{PanelItem::SectionBreak{reader.string("id"_L1)}});
}

JsonResult<PanelItem> readImage(const QJsonValue& json)
{
    JsonReader reader(json);
    PanelItem::Image image;
    image.id = reader.string("id"_L1);
    image.imagePath = reader.string("imagePath"_L1);
    image.imageData = reader.optionalString("imageData"_L1);
    return reader.result(PanelItem{image});
}

} // namespace

JsonResult<PanelItem> PanelItem::findingFromJson(const QJsonValue& json)
{
    JsonResult<InteractiveFinding> finding = InteractiveFinding::fromJson(json);
    if (!finding.ok())
        return finding.error();
    return PanelItem{std::move(finding).value()};
}

QString PanelItem::id() const
{
    return std::visit([](const auto& payload) { return payload.id; }, row);
}

// The first of the keys present decides the case, even when a later key is there too.
JsonResult<PanelItem> PanelItem::fromJson(const QJsonValue& json)
{
    static const std::pair<QLatin1StringView, JsonResult<PanelItem> (*)(const QJsonValue&)> cases[] = {
        {"sectionHeading"_L1, readSectionHeading},
        {"sectionBreak"_L1, readSectionBreak},
        {"image"_L1, readImage},
    };
    JsonReader reader(json);
    for (const auto& [key, read] : cases) {
        if (reader.contains(key))
            return reader.result(reader.object(key, read));
    }
    return reader.result(reader.object("finding"_L1, &PanelItem::findingFromJson));
}

QJsonObject PanelItem::toJson() const
{
    QJsonObject json;
    if (const auto* finding = std::get_if<InteractiveFinding>(&row)) {
        json.insert("finding"_L1, finding->toJson());
    } else if (const auto* heading = std::get_if<SectionHeading>(&row)) {
        json.insert("sectionHeading"_L1, QJsonObject{{"id"_L1, heading->id}, {"title"_L1, heading->title}});
    } else if (const auto* sectionBreak = std::get_if<SectionBreak>(&row)) {
        json.insert("sectionBreak"_L1, QJsonObject{{"id"_L1, sectionBreak->id}});
    } else if (const auto* image = std::get_if<Image>(&row)) {
        QJsonObject payload{{"id"_L1, image->id}, {"imagePath"_L1, image->imagePath}};
        insertIfPresent(payload, "imageData"_L1, image->imageData);
        json.insert("image"_L1, payload);
    }
    return json;
}
