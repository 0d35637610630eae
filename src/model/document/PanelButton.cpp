#include "model/document/PanelButton.h"

#include "model/document/JsonReader.h"
#include "model/document/JsonWriter.h"
#include "model/text/HexScan.h"
#include "model/text/Trimming.h"
#include "model/text/UuidText.h"

#include <QVarLengthArray>

using namespace Qt::StringLiterals;

namespace {

// White unless the background is light: luminance from the bytes as read, since QColor's
// own fractions are single precision and would put a grey of exactly 0.6 above the limit.
QColor contrastingTextColorOn(const std::optional<QColor>& background)
{
    if (!background)
        return Qt::white;
    const double luminance =
        0.2126 * (background->red() / 255.0) + 0.7152 * (background->green() / 255.0) + 0.0722 * (background->blue() / 255.0);
    return luminance > 0.6 ? Qt::black : Qt::white;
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
    static const QColor grey = QColor::fromRgbF(0.5f, 0.5f, 0.5f, 0.15f);
    return grey;
}

void PanelButton::updateCachedColors()
{
    const std::optional<QColor> background = colorHex ? colorFromHex(*colorHex) : std::nullopt;
    m_cachedBackgroundColor = background.value_or(defaultBackgroundColor()).rgba64();
    const std::optional<QColor> text = textColorHex() ? colorFromHex(*textColorHex()) : std::nullopt;
    m_cachedTextColor = (text ? *text : contrastingTextColorOn(background)).rgba64();
}

namespace {

const OptionalText absentText;

} // namespace

bool PanelButton::RareFields::isEmpty() const
{
    return !imagePath && !imageData && !textColorHex && !fontSize && !cornerRadius;
}

template <typename Edit>
void PanelButton::editRareFields(bool setsValue, Edit edit)
{
    if (!m_rare && !setsValue)
        return;
    if (!m_rare)
        m_rare = new RareFields;
    edit(*m_rare);
    if (m_rare->isEmpty())
        m_rare.reset();
}

const OptionalText& PanelButton::imagePath() const
{
    return m_rare ? m_rare->imagePath : absentText;
}

void PanelButton::setImagePath(const OptionalText& path)
{
    editRareFields(path.has_value(), [&](RareFields& rare) { rare.imagePath = path; });
}

const OptionalText& PanelButton::imageData() const
{
    return m_rare ? m_rare->imageData : absentText;
}

void PanelButton::setImageData(const OptionalText& data)
{
    editRareFields(data.has_value(), [&](RareFields& rare) { rare.imageData = data; });
}

const OptionalText& PanelButton::textColorHex() const
{
    return m_rare ? m_rare->textColorHex : absentText;
}

void PanelButton::setTextColorHex(const OptionalText& hex)
{
    editRareFields(hex.has_value(), [&](RareFields& rare) { rare.textColorHex = hex; });
}

std::optional<double> PanelButton::fontSize() const
{
    return m_rare ? m_rare->fontSize : std::nullopt;
}

void PanelButton::setFontSize(std::optional<double> size)
{
    editRareFields(size.has_value(), [&](RareFields& rare) { rare.fontSize = size; });
}

std::optional<double> PanelButton::cornerRadius() const
{
    return m_rare ? m_rare->cornerRadius : std::nullopt;
}

void PanelButton::setCornerRadius(std::optional<double> radius)
{
    editRareFields(radius.has_value(), [&](RareFields& rare) { rare.cornerRadius = radius; });
}

std::optional<QColor> PanelButton::colorFromHex(const QString& hex)
{
    // Without the "#" characters, kept on the stack: this runs for every button read.
    const QString trimmed = trimmedWhitespaceAndNewlines(hex);
    QVarLengthArray<QChar, 32> digits;
    for (const QChar character : trimmed) {
        if (character != u'#')
            digits.append(character);
    }
    const std::optional<quint64> value = scanHexInteger(QStringView(digits.constData(), digits.size()));
    if (!value)
        return std::nullopt;
    return QColor(int(*value >> 16 & 0xFF), int(*value >> 8 & 0xFF), int(*value & 0xFF));
}

QColor PanelButton::contrastingTextColor(const std::optional<QString>& hex)
{
    return contrastingTextColorOn(hex ? colorFromHex(*hex) : std::nullopt);
}

JsonResult<PanelButton> PanelButton::fromJson(const JsonNode& json)
{
    JsonReader reader(json);
    PanelButton button;
    button.id = reader.uuid("id"_L1);
    button.label = reader.string("label"_L1);
    button.output = reader.optionalString("output"_L1);
    button.setImagePath(reader.optionalString("imagePath"_L1));
    button.setImageData(reader.optionalString("imageData"_L1));
    button.x = reader.number("x"_L1);
    button.y = reader.number("y"_L1);
    button.width = reader.number("width"_L1);
    button.height = reader.number("height"_L1);
    button.setFontSize(reader.optionalNumber("fontSize"_L1));
    button.setCornerRadius(reader.optionalNumber("cornerRadius"_L1));
    button.colorHex = reader.optionalString("colorHex"_L1);
    button.setTextColorHex(reader.optionalString("textColorHex"_L1));
    if (reader.failed())
        return reader.result(std::move(button));
    // The legacy keys never fail a button: anything but a text there is passed over.
    if (!button.colorHex)
        button.colorHex = reader.lenientString("fillHex"_L1);
    if (!button.textColorHex())
        button.setTextColorHex(reader.lenientString("fontHex"_L1));
    button.updateCachedColors();
    return button;
}

void PanelButton::write(JsonWriter& writer) const
{
    writer.beginObject();
    writer.member("id"_L1, uuidText(id));
    writer.member("label"_L1, label);
    writer.optionalMember("output"_L1, output);
    writer.optionalMember("imagePath"_L1, imagePath());
    writer.optionalMember("imageData"_L1, imageData());
    writer.member("x"_L1, x);
    writer.member("y"_L1, y);
    writer.member("width"_L1, width);
    writer.member("height"_L1, height);
    writer.optionalMember("colorHex"_L1, colorHex);
    writer.optionalMember("textColorHex"_L1, textColorHex());
    writer.optionalMember("fontSize"_L1, fontSize());
    writer.optionalMember("cornerRadius"_L1, cornerRadius());
    writer.endObject();
}

bool operator==(const PanelButton& a, const PanelButton& b)
{
    return a.id == b.id && a.label == b.label && a.output == b.output && a.imagePath() == b.imagePath() && a.x == b.x
        && a.y == b.y && a.width == b.width && a.height == b.height && a.colorHex == b.colorHex
        && a.textColorHex() == b.textColorHex() && a.fontSize() == b.fontSize() && a.cornerRadius() == b.cornerRadius();
}
