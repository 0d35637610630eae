#include "model/document/GradedResponseInfo.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"

using namespace Qt::StringLiterals;

JsonResult<GradedResponseInfo> GradedResponseInfo::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    GradedResponseInfo info;
    info.imagePath = reader.string("imagePath"_L1);
    info.description = reader.optionalString("description"_L1);
    info.imageData = reader.optionalString("imageData"_L1);
    return reader.result(std::move(info));
}

QJsonObject GradedResponseInfo::toJson() const
{
    QJsonObject json;
    json.insert("imagePath"_L1, imagePath);
    insertIfPresent(json, "description"_L1, description);
    insertIfPresent(json, "imageData"_L1, imageData);
    return json;
}
