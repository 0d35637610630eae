#pragma once

#include "model/document/JsonResult.h"
#include "model/text/OptionalText.h"

#include <QColor>
#include <QRgba64>
#include <QSharedData>
#include <QSharedDataPointer>
#include <QString>
#include <QUuid>

#include <optional>

class JsonWriter;
class JsonNode;

// One button on a panel's canvas: where it sits (points from the canvas's top left, y
// growing downwards), what it shows and what a click inserts (its output, else its label).
// A plain value, copied freely by the store, its undo history and the clipboard.
//
// The two cached colours are what the canvas draws with, so hex text is not read on every
// draw. They are derived when a button is made and when it is read; nothing watches the hex
// fields, so code that changes colorHex or textColorHex calls updateCachedColors() at once.
struct PanelButton {
    // Every optional field starts absent; the cached colours are derived at once.
    PanelButton(const QUuid& id, const QString& label, double x, double y, double width, double height);

    QUuid id;
    QString label;
    OptionalText output;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    OptionalText colorHex;

    // The fields few buttons have, kept apart so a button without them carries one pointer.
    const OptionalText& imagePath() const;
    void setImagePath(const OptionalText& path);
    // The image file's bytes as Base64; filled only inside exported panels.
    const OptionalText& imageData() const;
    void setImageData(const OptionalText& data);
    // Absent means automatic: black or white, whichever reads on the background.
    const OptionalText& textColorHex() const;
    void setTextColorHex(const OptionalText& hex);
    std::optional<double> fontSize() const;
    void setFontSize(std::optional<double> size);
    std::optional<double> cornerRadius() const;
    void setCornerRadius(std::optional<double> radius);

    QColor cachedBackgroundColor() const { return QColor::fromRgba64(m_cachedBackgroundColor); }
    QColor cachedTextColor() const { return QColor::fromRgba64(m_cachedTextColor); }
    void updateCachedColors();

    // The background of a button without a readable colour: grey at opacity 0.15.
    static QColor defaultBackgroundColor();

    // The lenient reader of button colours: trimmed, every "#" removed, then the leading
    // hexadecimal number as a text scanner reads it ("0x" allowed, anything after the
    // digits ignored, saturating at 64 bits); its lowest 24 bits are red, green and blue,
    // always opaque. No digit gives none.
    static std::optional<QColor> colorFromHex(const QString& hex);
    // Black on backgrounds whose luminance 0.2126 R + 0.7152 G + 0.0722 B is above 0.6, else
    // white; white also when the text is absent or unreadable.
    static QColor contrastingTextColor(const std::optional<QString>& hex);

    // Reads "fillHex" and "fontHex" of older files as the two colours when those are absent.
    static JsonResult<PanelButton> fromJson(const JsonNode& json);
    void write(JsonWriter& writer) const;

    // Every stored field except imageData; the cached colours take no part either.
    friend bool operator==(const PanelButton& a, const PanelButton& b);

private:
    struct RareFields : QSharedData {
        OptionalText imagePath;
        OptionalText imageData;
        OptionalText textColorHex;
        std::optional<double> fontSize;
        std::optional<double> cornerRadius;

        bool isEmpty() const;
    };

    PanelButton() = default;

    // Edits the rare fields, shared by copies until then, and lets them go once all are absent;
    // setting an absent value on a button without them allocates nothing.
    template <typename Edit>
    void editRareFields(bool setsValue, Edit edit);

    QSharedDataPointer<RareFields> m_rare;

    // Sixteen bits a channel, as QColor keeps an RGB colour, so the default grey's opacity of
    // 0.15 comes back exactly; half the size of a QColor.
    QRgba64 m_cachedBackgroundColor = defaultBackgroundColor().rgba64();
    QRgba64 m_cachedTextColor = QColor(Qt::white).rgba64();
};
