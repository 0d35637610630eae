/*
 * Reads loosely shaped panel JSON and turns it into standard panels in two stages. The fromJson
 * functions record what the file holds, with absent members left empty; toPanel and toButton then
 * choose between rival names and fill in defaults. decode joins key conversion and reading, trying
 * the accepted shapes in turn. Keeping the stages apart lets a shape be refused before any default
 * hides what was missing.
 */
#include "exchange/ImportedPanel.h"

#include "exchange/SnakeCaseKeys.h"
#include "model/document/JsonReader.h"
#include "model/document/JsonText.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace {

// Used by toPanel and toButton for what an import leaves out; the sizes apply when neither the
// button nor its frame gives one.
const QString defaultAccent = QStringLiteral("#3B82F6");
const QString defaultLabel = QStringLiteral("Button");
constexpr double defaultWidth = 80;
constexpr double defaultHeight = 32;

// An "idUUID" member: absent, or a UUID in its text form; anything else fails the shape.
bool readUuid(JsonReader& reader, QLatin1StringView key, std::optional<QUuid>& uuid)
{
    const std::optional<QString> text = reader.optionalString(key);
    if (!text)
        return true;
    uuid = uuidFromText(*text);
    // False means text was there but is no UUID. The caller reports that itself, because the
    // reader saw a valid string.
    return uuid.has_value();
}

JsonError notAUuid(QLatin1StringView key)
{
    JsonError error(QStringLiteral("expected a UUID"));
    return std::move(error.inKey(QString(key)));
}

int channel(double value)
{
    // Rounds before clamping: 127.5 becomes 128, -3 becomes 0 and 300 becomes 255. Clamping also
    // keeps the value within two hex digits.
    return int(std::clamp(std::round(value), 0.0, 255.0));
}

template <typename T>
const std::optional<T>& firstPresent(const std::optional<T>& first, const std::optional<T>& second)
{
    // Presence decides, not content: an empty first text still wins over a filled second one. The
    // result refers to one of the arguments, so both must outlive it.
    return first ? first : second;
}

} // namespace

const QString ImportedPanel::defaultTitle = QStringLiteral("Imported Panel");

JsonResult<ImportedButton::Frame> ImportedButton::Frame::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    Frame frame;
    frame.x = reader.number(QLatin1StringView("x"));
    frame.y = reader.number(QLatin1StringView("y"));
    frame.width = reader.number(QLatin1StringView("width"));
    frame.height = reader.number(QLatin1StringView("height"));
    return reader.result(frame);
}

JsonResult<ImportedButton::RGB> ImportedButton::RGB::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    RGB rgb;
    rgb.r = reader.number(QLatin1StringView("r"));
    rgb.g = reader.number(QLatin1StringView("g"));
    rgb.b = reader.number(QLatin1StringView("b"));
    rgb.a = reader.optionalNumber(QLatin1StringView("a"));
    return reader.result(rgb);
}

QString ImportedButton::RGB::hexText() const
{
    // Each channel is padded to two digits: r 59, g 130.4 and b 300 give 3b, 82 and ff, returned
    // as "#3B82FF".
    QString text = QStringLiteral("#%1%2%3")
                       .arg(channel(r), 2, 16, QLatin1Char('0'))
                       .arg(channel(g), 2, 16, QLatin1Char('0'))
                       .arg(channel(b), 2, 16, QLatin1Char('0'));
    // Alpha uses the same 0 to 255 scale. 128 appends "80", while 254.6 rounds to 255 and appends
    // nothing.
    if (a && channel(*a) < 255)
        text += QStringLiteral("%1").arg(channel(*a), 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

JsonResult<ImportedButton> ImportedButton::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    ImportedButton button;
    button.idString = reader.optionalString(QLatin1StringView("idString"));
    // The outcome is kept and judged at the end, after the other members have been read.
    const bool uuidRead = readUuid(reader, QLatin1StringView("idUUID"), button.idUUID);
    button.label = reader.optionalString(QLatin1StringView("label"));
    button.title = reader.optionalString(QLatin1StringView("title"));
    button.output = reader.optionalString(QLatin1StringView("output"));
    button.value = reader.optionalString(QLatin1StringView("value"));
    button.paste = reader.optionalString(QLatin1StringView("paste"));
    button.x = reader.optionalNumber(QLatin1StringView("x"));
    button.y = reader.optionalNumber(QLatin1StringView("y"));
    button.width = reader.optionalNumber(QLatin1StringView("width"));
    button.height = reader.optionalNumber(QLatin1StringView("height"));
    button.frame = reader.optionalObject(QLatin1StringView("frame"), &Frame::fromJson);
    button.colorHex = reader.optionalString(QLatin1StringView("colorHex"));
    button.color = reader.optionalString(QLatin1StringView("color"));
    button.rgb = reader.optionalObject(QLatin1StringView("rgb"), &RGB::fromJson);
    button.textColorHex = reader.optionalString(QLatin1StringView("textColorHex"));
    button.fontSize = reader.optionalNumber(QLatin1StringView("fontSize"));
    button.cornerRadius = reader.optionalNumber(QLatin1StringView("cornerRadius"));
    // An error of the reader goes first; the UUID is blamed only when nothing else failed.
    if (!reader.failed() && !uuidRead)
        return notAUuid(QLatin1StringView("idUUID"));
    return reader.result(button);
}

PanelButton ImportedButton::toButton() const
{
    // The id comes from idUUID, else from idString if that reads as a UUID, else it is new. An
    // idString of another form, such as "ok", is not an error and is dropped.
    QUuid id = idUUID.value_or(QUuid());
    if (!idUUID)
        id = (idString ? uuidFromText(*idString) : std::nullopt).value_or(QUuid::createUuid());

    // A present but blank label gives the default without looking at the title.
    const std::optional<QString>& labelText = firstPresent(label, title);
    QString trimmedLabel = labelText ? trimmedWhitespaceAndNewlines(*labelText) : QString();
    if (trimmedLabel.isEmpty())
        trimmedLabel = defaultLabel;

    // Each of the four falls back by itself. With x 10 and a frame of 5, 20, 100, 40 the button
    // gets 10, 20, 100, 40; with x 10 and no frame it gets 10, 0, 80, 32.
    PanelButton button(id, trimmedLabel, x.value_or(frame ? frame->x : 0), y.value_or(frame ? frame->y : 0),
                       width.value_or(frame ? frame->width : defaultWidth),
                       height.value_or(frame ? frame->height : defaultHeight));
    // The order is output, value, paste. An output that is present but empty still hides the other
    // two.
    button.output = firstPresent(output, firstPresent(value, paste));
    button.colorHex = firstPresent(colorHex, color);
    // rgb counts only when neither colour text is present.
    if (!button.colorHex && rgb)
        button.colorHex = rgb->hexText();
    button.setTextColorHex(textColorHex);
    button.setFontSize(fontSize);
    button.setCornerRadius(cornerRadius);
    // colorHex was assigned directly as a member, so the cached colours are brought up to date
    // once the colours are in place.
    button.updateCachedColors();
    return button;
}

JsonResult<ImportedPanel> ImportedPanel::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    ImportedPanel panel;
    // The JSON member is "id" here, while a button's is "idString". It may be any text, as a
    // panel's id need not be a UUID.
    panel.idString = reader.optionalString(QLatin1StringView("id"));
    const bool uuidRead = readUuid(reader, QLatin1StringView("idUUID"), panel.idUUID);
    panel.title = reader.optionalString(QLatin1StringView("title"));
    panel.name = reader.optionalString(QLatin1StringView("name"));
    panel.accentHex = reader.optionalString(QLatin1StringView("accentHex"));
    panel.accent = reader.optionalString(QLatin1StringView("accent"));
    panel.buttons = reader.list(QLatin1StringView("buttons"), &ImportedButton::fromJson);
    if (!reader.failed() && !uuidRead)
        return notAUuid(QLatin1StringView("idUUID"));
    return reader.result(panel);
}

std::optional<ImportedPanel> ImportedPanel::decode(const QByteArray& bytes)
{
    const JsonResult<QJsonValue> parsed = JsonText::parse(bytes);
    if (!parsed.ok())
        return std::nullopt;
    // Keys are converted before any lookup, so the names asked for here and in fromJson are needed
    // in one spelling only.
    const QJsonValue root = SnakeCaseKeys::convert(parsed.value());
    if (root.isObject()) {
        const QJsonValue wrapped = root.toObject().value(QLatin1StringView("panel"));
        // fromJson runs even when there is no "panel" member, so its result counts only if the
        // member exists. A "panel" that does not read is no failure yet: the outer object is tried
        // next as a bare panel.
        if (JsonResult<ImportedPanel> panel = fromJson(wrapped); !wrapped.isUndefined() && panel.ok())
            return std::move(panel).value();
        if (JsonResult<ImportedPanel> panel = fromJson(root); panel.ok())
            return std::move(panel).value();
        return std::nullopt;
    }
    // A root that is neither object nor array, such as a number, gives an empty array here and
    // ends as none.
    const QJsonArray array = root.toArray();
    if (array.isEmpty())
        return std::nullopt;
    // Every element must be a panel, as a decoded array of panels is all or nothing.
    std::optional<ImportedPanel> first;
    for (const QJsonValue& element : array) {
        JsonResult<ImportedPanel> panel = fromJson(element);
        if (!panel.ok())
            return std::nullopt;
        // Later elements are read merely to check them; the first one is the result.
        if (!first)
            first = std::move(panel).value();
    }
    return first;
}

PanelDefinition ImportedPanel::toPanel(const std::optional<QString>& fallbackTitle) const
{
    PanelDefinition panel;
    // The text is taken as it stands and may equal another panel's id; ImportReader makes it
    // unique afterwards.
    if (idString)
        panel.id = *idString;
    else
        panel.id = uuidText(idUUID.value_or(QUuid::createUuid()));

    // Blank texts are passed over: title "  " with name " Tools " gives "Tools". The fallback
    // title is used untrimmed and is skipped only when empty.
    if (title && !isBlank(*title))
        panel.title = trimmedWhitespaceAndNewlines(*title);
    else if (name && !isBlank(*name))
        panel.title = trimmedWhitespaceAndNewlines(*name);
    else if (fallbackTitle && !fallbackTitle->isEmpty())
        panel.title = *fallbackTitle;
    else
        panel.title = defaultTitle;

    // Unlike the button's colours, an empty accent counts as missing, so accentHex "" lets accent
    // take its place.
    if (accentHex && !accentHex->isEmpty())
        panel.accentHex = accentHex;
    else if (accent && !accent->isEmpty())
        panel.accentHex = accent;
    else
        panel.accentHex = defaultAccent;

    panel.buttons.reserve(buttons.size());
    for (const ImportedButton& button : buttons)
        panel.buttons.append(button.toButton());
    return panel;
}
