#include "model/document/PanelListCodec.h"

#include <QJsonDocument>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// One character of JSON text and where it stands.
struct Piece {
    char c;
    bool inString;
    // It follows the backslash of an escape.
    bool escaped;
};

std::vector<Piece> pieces(const QByteArray& json)
{
    std::vector<Piece> result;
    bool inString = false;
    bool escaped = false;
    for (const char c : json) {
        result.push_back({c, inString, escaped});
        if (escaped)
            escaped = false;
        else if (inString && c == '\\')
            escaped = true;
        else if (c == '"')
            inString = !inString;
    }
    return result;
}

bool hasBareSlash(const QByteArray& json)
{
    const std::vector<Piece> all = pieces(json);
    return std::any_of(all.begin(), all.end(), [](const Piece& p) { return p.c == '/' && !p.escaped; });
}

// The text with every "\/" turned back into "/"; nothing else changes.
QByteArray withPlainSlashes(const QByteArray& json)
{
    const std::vector<Piece> all = pieces(json);
    QByteArray plain;
    for (size_t i = 0; i < all.size(); ++i) {
        const bool escapesSlash = all[i].c == '\\' && !all[i].escaped && i + 1 < all.size() && all[i + 1].c == '/';
        if (!escapesSlash)
            plain.append(all[i].c);
    }
    return plain;
}

// The text without the blanks and line breaks between its tokens.
QByteArray withoutLayout(const QByteArray& json)
{
    QByteArray compact;
    for (const Piece& p : pieces(json)) {
        if (p.inString || (p.c != ' ' && p.c != '\n'))
            compact.append(p.c);
    }
    return compact;
}

QByteArray written(const QList<PanelDefinition>& panels, bool indented, bool escapeSlashes)
{
    JsonWriter::Style style;
    style.indented = indented;
    style.escapeSlashes = escapeSlashes;
    const JsonResult<QByteArray> text = PanelListCodec::encode(panels, style);
    if (!text.ok())
        std::abort();
    return text.value();
}

} // namespace

// Whatever reads as a list of panels is written in every style the program writes panels in:
// compact with "/" escaped (the panels file), indented with "/" escaped (backups) and the
// plain forms. Every one reads back as the same panels and the same JSON; the escaped forms
// differ from the plain ones only by the escapes and hold no bare "/"; the indented forms
// differ from the compact ones only by layout outside the strings.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    if (!panels.ok())
        return 0;

    const QByteArray plain = written(panels.value(), false, false);
    const QJsonDocument tree = QJsonDocument::fromJson(plain);
    for (const bool indented : {false, true}) {
        for (const bool escapeSlashes : {false, true}) {
            const QByteArray text = written(panels.value(), indented, escapeSlashes);
            const JsonResult<QList<PanelDefinition>> reread = PanelListCodec::decode(text);
            if (!reread.ok() || !(reread.value() == panels.value()) || QJsonDocument::fromJson(text) != tree)
                std::abort();
            const QByteArray compact = indented ? withoutLayout(text) : text;
            if (compact != written(panels.value(), false, escapeSlashes))
                std::abort();
            if (escapeSlashes && (hasBareSlash(text) || withPlainSlashes(compact) != plain))
                std::abort();
        }
    }
    return 0;
}
