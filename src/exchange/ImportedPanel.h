#pragma once

#include "model/document/JsonResult.h"
#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

class JsonNode;

// A button of loosely shaped panel JSON from other programs: every member optional, the
// label, output, place and colour each under several names.
struct ImportedButton {
    struct Frame {
        double x = 0;
        double y = 0;
        double width = 0;
        double height = 0;
        static JsonResult<Frame> fromJson(const JsonNode& json);
    };
    struct RGB {
        double r = 0;
        double g = 0;
        double b = 0;
        std::optional<double> a;
        static JsonResult<RGB> fromJson(const JsonNode& json);
        // "#RRGGBB", or "#RRGGBBAA" when an alpha below 255 is given; each channel rounded
        // half away from zero and clamped to 0…255.
        QString hexText() const;
    };

    std::optional<QString> idString;
    std::optional<QUuid> idUUID;
    std::optional<QString> label, title, output, value, paste;
    std::optional<double> x, y, width, height;
    std::optional<Frame> frame;
    std::optional<QString> colorHex, color;
    std::optional<RGB> rgb;
    std::optional<QString> textColorHex;
    std::optional<double> fontSize, cornerRadius;

    static JsonResult<ImportedButton> fromJson(const JsonNode& json);
    // A standard button: defaults for everything missing, a fresh id unless one reads as a UUID.
    PanelButton toButton() const;
};

// A panel of loosely shaped JSON: only "buttons" is required.
struct ImportedPanel {
    // The title of a panel that names none, also where the file's own name gives none.
    static const QString defaultTitle;

    std::optional<QString> idString;
    std::optional<QUuid> idUUID;
    std::optional<QString> title, name, accentHex, accent;
    QList<ImportedButton> buttons;

    static JsonResult<ImportedPanel> fromJson(const JsonNode& json);

    // The first of three shapes that reads (after snake-case key conversion): an object with a
    // "panel" member, a bare panel, an array whose first element is a panel. None otherwise.
    static std::optional<ImportedPanel> decode(const QByteArray& bytes);

    // A standard panel; the fallback title is used when neither title nor name is given.
    PanelDefinition toPanel(const std::optional<QString>& fallbackTitle) const;
};
