#include "model/document/PanelListCodec.h"

#include "model/document/JsonText.h"
#include "model/document/JsonWriter.h"

#include <QJsonArray>

namespace {

const QString rootName = QStringLiteral("panels");

JsonError underRoot(JsonError error)
{
    return std::move(error.inKey(rootName));
}

} // namespace

namespace PanelListCodec {

JsonResult<QList<PanelDefinition>> decode(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> root = JsonText::parse(bytes);
    if (!root.ok())
        return underRoot(root.error());
    if (!root.value().isArray())
        return underRoot(JsonError(QStringLiteral("expected an array, found an object")));
    const QJsonArray array = root.value().toArray();
    QList<PanelDefinition> panels;
    panels.reserve(array.size());
    for (qsizetype index = 0; index < array.size(); ++index) {
        JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(array.at(index));
        if (!panel.ok()) {
            JsonError error = panel.error();
            return underRoot(std::move(error.atIndex(index)));
        }
        panels.append(std::move(panel).value());
    }
    return panels;
}

JsonResult<QByteArray> encode(const QList<PanelDefinition>& panels, JsonWriter::Style style)
{
    JsonWriter writer(style);
    writer.beginArray();
    for (const PanelDefinition& panel : panels)
        panel.write(writer);
    writer.endArray();
    JsonResult<QByteArray> text = writer.finish();
    if (!text.ok())
        return underRoot(text.error());
    return text;
}

} // namespace PanelListCodec
