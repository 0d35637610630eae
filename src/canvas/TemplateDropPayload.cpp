/*
 * Turns dropped text back into a template and a size. read() cuts the size parts off the end, then
 * parses and decodes what is left; bad JSON rejects the whole drop, while a bad size only falls
 * back to its default.
 */
#include "canvas/TemplateDropPayload.h"

#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/text/NumberText.h"

namespace {

const QString separator = QStringLiteral("||");

double sizeOrDefault(const std::optional<QStringView>& part, double fallback)
{
    return part ? parseNumber(*part).value_or(fallback) : fallback;
}

} // namespace

std::optional<TemplateDropPayload> TemplateDropPayload::read(const QString& text)
{
    QStringView json(text);
    std::optional<QStringView> width;
    std::optional<QStringView> height;
    const qsizetype last = text.lastIndexOf(separator);
    if (last >= 0) {
        // With ten characters of JSON before "||80||40", the separators lie at 10 and 14, giving
        // width "80" and height "40". Starting two characters back keeps the separators from
        // overlapping; below 2 the start would be negative, which counts from the end.
        const qsizetype previous = last >= 2 ? text.lastIndexOf(separator, last - 2) : -1;
        if (previous >= 0) {
            json = json.left(previous);
            width = QStringView(text).mid(previous + 2, last - previous - 2);
            height = QStringView(text).mid(last + 2);
        } else {
            // A single separator is followed by the width alone, and the height takes its default.
            json = json.left(last);
            width = QStringView(text).mid(last + 2);
        }
    }

    const JsonResult<QJsonValue> parsed = JsonText::parse(json.toUtf8());
    if (!parsed.ok())
        return std::nullopt;
    JsonResult<ButtonTemplate> decoded = ButtonTemplate::fromJson(parsed.value());
    if (!decoded.ok())
        return std::nullopt;
    return TemplateDropPayload{std::move(decoded).value(), sizeOrDefault(width, defaultWidth),
                               sizeOrDefault(height, defaultHeight)};
}
