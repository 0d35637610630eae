#include "model/document/PanelButton.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriting.h"
#include "model/text/HexScan.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"

using namespace Qt::StringLiterals;

namespace {

// Legacy colour keys never fail a button: anything but a text there is passed over.
std::optional<QString> legacyColor(const JsonReader& reader, QLatin1StringView key)
{
    const QJsonValue value = reader.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

PanelButton::PanelButton(const QUuid& id, const QString& label, double x, double y, double width, double height)
    : id(id)
    , label(label)
    , x(x)
    , y(y)
    , width(width)
    , height(height)
{
    updateCachedColors();
}

QColor PanelButton::defaultBackgroundColor()
{
    return QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.15f);
}

void PanelButton::updateCachedColors()
{
    const std::optional<QColor> background = colorHex ? colorFromHex(*colorHex) : std::nullopt;
    cachedBackgroundColor = background.value_or(defaultBackgroundColor());
    const std::optional<QColor> text = textColorHex ? colorFromHex(*textColorHex) : std::nullopt;
    cachedTextColor = text ? *text : contrastingTextColor(colorHex);
}

std::optional<QColor> PanelButton::colorFromHex(const QString& hex)
{
    QString digits = trimmedWhitespaceAndNewlines(hex);
    digits.remove(u'#');
    const std::optional<quint64> value = scanHexInteger(digits);
    if (!value)
        return std::nullopt;
    return QColor(int(*value >> 16 & 0xFF), int(*value >> 8 & 0xFF), int(*value & 0xFF));
}

QColor PanelButton::contrastingTextColor(const std::optional<QString>& hex)
{
    const std::optional<QColor> background = hex ? colorFromHex(*hex) : std::nullopt;
    if (!background)
        return Qt::white;
    // From the bytes as read: QColor's own fractions are single precision, which would put
    // a grey of exactly 0.6 above the limit.
    const double luminance =
        0.2126 * (background->red() / 255.0) + 0.7152 * (background->green() / 255.0) + 0.0722 * (background->blue() / 255.0);
    return luminance > 0.6 ? Qt::black : Qt::white;
}

JsonResult<PanelButton> PanelButton::fromJson(const QJsonValue& json)
{
    JsonReader reader(json);
    PanelButton button;
    button.id = reader.uuid("id"_L1);
    button.label = reader.string("label"_L1);
    button.output = reader.optionalString("output"_L1);
    button.imagePath = reader.optionalString("imagePath"_L1);
    button.imageData = reader.optionalString("imageData"_L1);
    button.x = reader.number("x"_L1);
    button.y = reader.number("y"_L1);
    button.width = reader.number("width"_L1);
    button.height = reader.number("height"_L1);
    button.fontSize = reader.optionalNumber("fontSize"_L1);
    button.cornerRadius = reader.optionalNumber("cornerRadius"_L1);
    button.colorHex = reader.optionalString("colorHex"_L1);
    button.textColorHex = reader.optionalString("textColorHex"_L1);
    if (reader.failed())
        return reader.result(std::move(button));
    if (!button.colorHex)
        button.colorHex = legacyColor(reader, "fillHex"_L1);
    if (!button.textColorHex)
        button.textColorHex = legacyColor(reader, "fontHex"_L1);
    button.updateCachedColors();
    return button;
}

QJsonObject PanelButton::toJson() const
{
    QJsonObject json;
    json.insert("id"_L1, uuidText(id));
    json.insert("label"_L1, label);
    insertIfPresent(json, "output"_L1, output);
    insertIfPresent(json, "imagePath"_L1, imagePath);
    insertIfPresent(json, "imageData"_L1, imageData);
    json.insert("x"_L1, x);
    json.insert("y"_L1, y);
    json.insert("width"_L1, width);
    json.insert("height"_L1, height);
    insertIfPresent(json, "colorHex"_L1, colorHex);
    insertIfPresent(json, "textColorHex"_L1, textColorHex);
    insertIfPresent(json, "fontSize"_L1, fontSize);
    insertIfPresent(json, "cornerRadius"_L1, cornerRadius);
    return json;
}

bool operator==(const PanelButton& a, const PanelButton& b)
{
    return a.id == b.id && a.label == b.label && a.output == b.output && a.imagePath == b.imagePath && a.x == b.x
        && a.y == b.y && a.width == b.width && a.height == b.height && a.colorHex == b.colorHex
        && a.textColorHex == b.textColorHex && a.fontSize == b.fontSize && a.cornerRadius == b.cornerRadius;
}
