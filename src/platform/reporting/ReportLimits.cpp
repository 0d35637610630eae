#include "platform/reporting/ReportLimits.h"

QString ReportLimits::cut(const QString& text)
{
    if (text.size() <= maximumValueLength)
        return text;
    qsizetype keep = maximumValueLength - 1;
    // Never leave half of a surrogate pair behind.
    if (text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + QChar(0x2026);
}
