#include "model/document/PanelListCodec.h"

#include "model/document/JsonArrayElements.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/JsonTree.h"
#include "model/document/JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <optional>
#include <thread>
#include <vector>

namespace {

const QString rootName = QStringLiteral("panels");
// Fewer elements than this per thread cost more than they save: each thread starts with fresh
// memory of its own, and a share of 32 panels spent more time faulting that memory in than
// decoding, several times over the CPU of a single thread for a file of a few hundred panels.
constexpr qsizetype elementsPerThread = 256;
// A few elements of many megabytes each are decoded on threads of their own all the same: their
// texts need that much fresh memory on any thread.
constexpr qsizetype bytesPerThread = 8 * 1024 * 1024;

JsonError underRoot(JsonError error)
{
    return std::move(error.inKey(rootName));
}

struct IndexedError {
    qsizetype index;
    JsonError error;
};

// One element of the array parsed on its own; none when the parser refuses it. A panel, an
// object in plain JSON, is read by `tree`, which converts each text once; what the tree leaves
// goes to Qt's parser. An element that is not an object or array, or is nested deeply, is
// parsed inside brackets so that the parser sees it as it would inside the array.
std::optional<JsonNode> parseElement(QByteArrayView text, const JsonArrayElements::Range& range, JsonTree& tree)
{
    const QByteArrayView slice = text.sliced(range.begin, range.end - range.begin);
    if (!range.deep && tree.read(slice))
        return tree.root();
    const bool container = slice.front() == '{' || slice.front() == '[';
    const bool wrapped = !container || range.deep;
    const QByteArray source = wrapped ? QByteArray("[").append(slice).append(']')
                                      : QByteArray::fromRawData(slice.data(), slice.size());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(source, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return std::nullopt;
    if (wrapped)
        return document.array().at(0);
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

// The parser's error in the whole text when it fails between `begin`, where an element starts,
// and `until`. Where the parser gives up, and how it words it, can depend on the bytes after
// an element, so it reads the text itself from `begin` on, behind "[" (inside the array, as in
// the whole text), with some bytes beyond `until` to look ahead into. None when it does not fail
// there, so the caller reads the whole text instead.
std::optional<JsonError> errorBetween(QByteArrayView text, qsizetype begin, qsizetype until)
{
    constexpr qsizetype lookahead = 64;
    const qsizetype end = std::min(text.size(), until + lookahead);
    QJsonParseError parseError;
    QJsonDocument::fromJson(QByteArray("[").append(text.sliced(begin, end - begin)), &parseError);
    const qsizetype offset = parseError.offset - 1 + begin;
    if (parseError.error == QJsonParseError::NoError || (end < text.size() && offset > until + lookahead / 2))
        return std::nullopt;
    return JsonText::syntaxError(parseError, offset);
}

// Colours repeat across buttons: equal texts share one copy, as a copied QString does. Bounded,
// so a file of ever new colours costs a little time and no memory.
class ColorTexts {
public:
    void share(PanelDefinition& panel)
    {
        for (PanelButton& button : panel.buttons) {
            button.colorHex = shared(button.colorHex);
            button.setTextColorHex(shared(button.textColorHex()));
        }
    }

private:
    static constexpr qsizetype capacity = 256;

    OptionalText shared(const OptionalText& text)
    {
        if (!text)
            return text;
        if (const auto known = m_known.constFind(*text); known != m_known.constEnd())
            return *known;
        if (m_known.size() < capacity)
            m_known.insert(*text);
        return text;
    }

    QSet<QString> m_known;
};

// The elements from `first` on, before `to`, whose text from the start of the first spans at
// most `batchBytes`, and at least the first: the index after the last of them.
qsizetype batchEnd(const QList<JsonArrayElements::Range>& elements, qsizetype first, qsizetype to, qsizetype batchBytes)
{
    qsizetype end = first + 1;
    while (end < to && elements[end].end - elements[first].begin <= batchBytes)
        ++end;
    return end;
}

// Where the text of the elements comes from, a batch at a time, and whom to tell when a batch
// is decoded.
struct Source {
    const PanelListCodec::TextRanges& text;
    const PanelListCodec::TextRead& read;
};

// What one thread found in its share of the elements, whose text it asks for a batch at a time.
// It stops at the first element that is not JSON; after a panel that does not decode it goes on
// parsing, since an error of syntax anywhere in the text is the one the whole text reports. The
// panels go straight to their places in the list all threads fill; without that list (the text
// is known to fail) it only parses.
struct Share {
    // The first element the parser refused, or whose text could not be had.
    std::optional<qsizetype> syntax;
    std::optional<IndexedError> decoding;
    ColorTexts colors;
    JsonTree tree;

    void read(const Source& source, const QList<JsonArrayElements::Range>& elements, qsizetype from, qsizetype to,
              qsizetype batchBytes, PanelDefinition* panels)
    {
        for (qsizetype first = from; first < to && !syntax;) {
            const qsizetype end = batchEnd(elements, first, to, batchBytes);
            readBatch(source, elements, first, end, panels);
            first = end;
        }
    }

private:
    void readBatch(const Source& source, const QList<JsonArrayElements::Range>& elements, qsizetype first,
                   qsizetype end, PanelDefinition* panels)
    {
        const qsizetype base = elements[first].begin;
        const std::optional<QByteArray> batch = source.text(base, elements[end - 1].end);
        if (!batch) {
            syntax = first;
            return;
        }
        for (qsizetype index = first; index < end; ++index) {
            JsonArrayElements::Range range = elements[index];
            range.begin -= base;
            range.end -= base;
            const std::optional<JsonNode> json = parseElement(*batch, range, tree);
            if (!json) {
                syntax = index;
                return;
            }
            if (!panels || decoding)
                continue;
            JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(*json);
            if (!panel.ok()) {
                decoding = IndexedError{index, panel.error()};
                continue;
            }
            panels[index] = std::move(panel).value();
            colors.share(panels[index]);
        }
        if (source.read)
            source.read(base, elements[end - 1].end);
    }
};

qsizetype threadCount(const QList<JsonArrayElements::Range>& elements)
{
    const qsizetype count = elements.size();
    if (count == 0)
        return 1;
    const qsizetype bytes = elements.last().end - elements.first().begin;
    const qsizetype wanted = std::max(count / elementsPerThread, bytes / bytesPerThread);
    return std::clamp<qsizetype>(wanted, 1, std::min<qsizetype>(count, QThread::idealThreadCount()));
}

std::vector<Share> readShares(const Source& source, const QList<JsonArrayElements::Range>& elements,
                              qsizetype batchBytes, PanelDefinition* panels)
{
    const qsizetype count = elements.size();
    const qsizetype threads = threadCount(elements);
    std::vector<Share> shares(size_t(threads), Share{});
    std::vector<std::thread> helpers;
    for (qsizetype share = 1; share < threads; ++share) {
        helpers.emplace_back([&, share] {
            shares[size_t(share)].read(source, elements, count * share / threads, count * (share + 1) / threads,
                                       batchBytes, panels);
        });
    }
    shares[0].read(source, elements, 0, count / threads, batchBytes, panels);
    for (std::thread& helper : helpers)
        helper.join();
    return shares;
}

// The text stopped being a plain array at `stop`, and every element before parsed: the parser's
// own error for what follows the last of them.
std::optional<JsonError> errorAfterElements(QByteArrayView text, const JsonArrayElements& shape)
{
    if (!shape.elements.isEmpty())
        return errorBetween(text, shape.elements.last().begin, *shape.stop);
    const JsonResult<QJsonValue> whole = JsonText::parse(text.toByteArray());
    return whole.ok() ? std::nullopt : std::optional(whole.error());
}

std::optional<qsizetype> firstRefused(const std::vector<Share>& shares)
{
    for (const Share& share : shares) {
        if (share.syntax)
            return share.syntax;
    }
    return std::nullopt;
}

std::optional<JsonError> firstUndecodable(const std::vector<Share>& shares)
{
    for (const Share& share : shares) {
        if (share.decoding) {
            JsonError error = share.decoding->error;
            return underRoot(std::move(error.atIndex(share.decoding->index)));
        }
    }
    return std::nullopt;
}

} // namespace

namespace PanelListCodec {

JsonResult<QList<PanelDefinition>> decode(const QByteArray& bytes)
{
    const JsonArrayElements shape = JsonArrayElements::scan(bytes);
    // Made at its final size before the threads start, so they write into it without a copy.
    QList<PanelDefinition> panels(shape.stop ? 0 : shape.elements.size());
    // Each batch is a view into the bytes, never a copy of them.
    const TextRanges inBytes = [&bytes](qsizetype begin, qsizetype end) {
        return std::optional(QByteArray::fromRawData(bytes.constData() + begin, end - begin));
    };
    const std::vector<Share> shares =
        readShares(Source{inBytes, {}}, shape.elements, bytes.size(), shape.stop ? nullptr : panels.data());
    std::optional<JsonError> syntax;
    if (const auto refused = firstRefused(shares)) {
        const JsonArrayElements::Range& element = shape.elements[*refused];
        syntax = errorBetween(bytes, element.begin, element.end);
    } else if (shape.stop) {
        syntax = errorAfterElements(bytes, shape);
    } else if (auto decoding = firstUndecodable(shares)) {
        return *decoding;
    } else {
        return panels;
    }
    // Where the parser did not fail as the scan expected, the whole text is read at once.
    if (syntax)
        return underRoot(*syntax);
    return decodeWhole(bytes);
}

JsonResult<QList<PanelDefinition>> decodeWhole(const QByteArray& bytes)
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

std::optional<QList<PanelDefinition>> decodeElements(const QList<JsonArrayElements::Range>& elements,
                                                     const TextRanges& text, qsizetype batchBytes, const TextRead& read)
{
    QList<PanelDefinition> panels(elements.size());
    const std::vector<Share> shares = readShares(Source{text, read}, elements, batchBytes, panels.data());
    if (firstRefused(shares) || firstUndecodable(shares))
        return std::nullopt;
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
