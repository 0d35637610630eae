#include "model/text/VisibleText.h"

namespace VisibleText {

bool isCut(const QString& text, qsizetype maximum)
{
    return text.size() > maximum;
}

QString of(const QString& text, qsizetype maximum)
{
    if (!isCut(text, maximum))
        return text;
    qsizetype length = maximum;
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.first(length) + QChar(0x2026);
}

} // namespace VisibleText
