#include "JsonReadings.h"

#include "model/document/JsonArrayElements.h"
#include "model/document/PanelListCodec.h"

#include <cstdint>
#include <cstdlib>

namespace {

// Whatever the tree reads, Qt's parser reads the same: the input as one object, and each element
// of it as a list.
void expectTreeAsQt(QByteArrayView bytes)
{
    const auto check = [](QByteArrayView text) {
        const JsonReadings readings = readWithBoth(text);
        if (readings.tree && readings.tree != readings.qt)
            std::abort();
    };
    check(bytes);
    for (const JsonArrayElements::Range& element : JsonArrayElements::scan(bytes).elements)
        check(bytes.sliced(element.begin, element.end - element.begin));
}

} // namespace

// Any bytes either read as a list of panels or give an error, the same as when the whole text
// is parsed at once. What reads must write, read back equal, and write again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    expectTreeAsQt(bytes);
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    const JsonResult<QList<PanelDefinition>> whole = PanelListCodec::decodeWhole(bytes);
    if (panels.ok() != whole.ok())
        std::abort();
    if (!panels.ok() && panels.error().description() != whole.error().description())
        std::abort();
    if (panels.ok() && PanelListCodec::encode(panels.value()).value() != PanelListCodec::encode(whole.value()).value())
        std::abort();
    // Read a small batch at a time, as the panels file is: the same panels, or none where it fails.
    if (const JsonArrayElements shape = JsonArrayElements::scan(bytes); !shape.stop) {
        const auto batches = PanelListCodec::decodeElements(
            shape.elements, [&bytes](qsizetype begin, qsizetype end) { return std::optional(bytes.mid(begin, end - begin)); },
            64);
        if (batches.has_value() != panels.ok())
            std::abort();
        if (batches && PanelListCodec::encode(*batches).value() != PanelListCodec::encode(panels.value()).value())
            std::abort();
    }
    if (!panels.ok()) {
        if (panels.error().description().isEmpty())
            std::abort();
        return 0;
    }
    const JsonResult<QByteArray> written = PanelListCodec::encode(panels.value());
    if (!written.ok())
        std::abort();
    const JsonResult<QList<PanelDefinition>> reread = PanelListCodec::decode(written.value());
    if (!reread.ok() || !(reread.value() == panels.value()))
        std::abort();
    const JsonResult<QByteArray> rewritten = PanelListCodec::encode(reread.value());
    if (!rewritten.ok() || rewritten.value() != written.value())
        std::abort();
    return 0;
}
