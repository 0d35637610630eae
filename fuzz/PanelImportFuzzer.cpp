#include "exchange/PanelFileDecoder.h"
#include "model/document/PanelListCodec.h"

#include <cstdint>
#include <cstdlib>

// Any bytes either read as the importer reads a chosen file (an array with snake-case keys,
// else one exact or loosely shaped panel) or are refused. What reads must write, read back
// equal, and write again to the same bytes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    QList<PanelDefinition> panels;
    if (PanelFileDecoder::beginsWithBracket(bytes)) {
        const std::optional<QList<PanelDefinition>> array = PanelFileDecoder::decodeArray(bytes);
        if (!array)
            return 0;
        panels = *array;
    } else {
        const std::optional<PanelDefinition> single = PanelFileDecoder::decodeSingle(bytes, QStringLiteral("Fuzz"));
        if (!single)
            return 0;
        panels = {*single};
    }
    const JsonResult<QByteArray> written = PanelListCodec::encode(panels);
    if (!written.ok())
        std::abort();
    const JsonResult<QList<PanelDefinition>> reread = PanelListCodec::decode(written.value());
    if (!reread.ok() || !(reread.value() == panels))
        std::abort();
    const JsonResult<QByteArray> rewritten = PanelListCodec::encode(reread.value());
    if (!rewritten.ok() || rewritten.value() != written.value())
        std::abort();
    return 0;
}
