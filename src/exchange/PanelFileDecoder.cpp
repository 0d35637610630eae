#include "exchange/PanelFileDecoder.h"

#include "exchange/ImportedPanel.h"
#include "exchange/SnakeCaseKeys.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/text/Trimming.h"

#include <QJsonArray>
#include <QStringDecoder>

namespace PanelFileDecoder {

namespace {

std::optional<PanelDefinition> decodeStrict(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> parsed = JsonText::parse(bytes);
    if (!parsed.ok())
        return std::nullopt;
    JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(parsed.value());
    if (!panel.ok())
        return std::nullopt;
    return std::move(panel).value();
}

} // namespace

bool beginsWithBracket(const QByteArray& bytes)
{
    // A byte-order mark counts as text before the bracket.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    const QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return false;
    return trimmedWhitespaceAndNewlines(text).startsWith(QLatin1Char('['));
}

std::optional<QList<PanelDefinition>> decodeArray(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> parsed = JsonText::parse(bytes);
    if (!parsed.ok() || !parsed.value().isArray())
        return std::nullopt;
    const QJsonArray array = SnakeCaseKeys::convert(parsed.value()).toArray();
    QList<PanelDefinition> panels;
    panels.reserve(array.size());
    for (const QJsonValue& element : array) {
        JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(element);
        if (!panel.ok())
            return std::nullopt;
        panels.append(std::move(panel).value());
    }
    return panels;
}

std::optional<PanelDefinition> decodeSingle(const QByteArray& bytes, const std::optional<QString>& fallbackTitle)
{
    if (std::optional<PanelDefinition> panel = decodeStrict(bytes))
        return panel;
    const std::optional<ImportedPanel> imported = ImportedPanel::decode(bytes);
    if (!imported)
        return std::nullopt;
    return imported->toPanel(fallbackTitle);
}

} // namespace PanelFileDecoder
