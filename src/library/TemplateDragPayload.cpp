#include "library/TemplateDragPayload.h"

#include "model/document/JsonWriter.h"
#include "model/text/NumberText.h"

std::optional<QString> templateDragPayload(const ButtonTemplate& buttonTemplate, ButtonSize size)
{
    const JsonResult<QByteArray> json = JsonWriter::textOf(buttonTemplate);
    if (!json.ok())
        return std::nullopt;
    const QString separator = QStringLiteral("||");
    return QString::fromUtf8(json.value()) + separator + shortestNumberText(ButtonSizes::width(size)) + separator
           + shortestNumberText(ButtonSizes::height(size));
}
