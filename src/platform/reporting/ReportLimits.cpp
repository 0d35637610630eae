#include "platform/reporting/ReportLimits.h"

#include <QVariantList>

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

QVariant ReportLimits::cut(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return cut(value.toString());
    case QMetaType::QVariantMap:
        return cut(value.toMap());
    case QMetaType::QVariantList:
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QVariant& item : value.toList())
            items.append(cut(item));
        return items;
    }
    default:
        return value;
    }
}

QVariantMap ReportLimits::cut(const QVariantMap& values)
{
    QVariantMap result;
    for (auto it = values.begin(); it != values.end(); ++it)
        result.insert(it.key(), cut(it.value()));
    return result;
}
