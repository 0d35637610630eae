#include "interactive/views/GradeKeys.h"

#include "model/text/NumberText.h"

#include <algorithm>

namespace GradeKeys {

std::optional<qint64> integerOf(const QString& key)
{
    return parseInteger(key);
}

QStringList sorted(const QMap<QString, GradedResponseInfo>& responses)
{
    QStringList keys = responses.keys();
    std::stable_sort(keys.begin(), keys.end(), [](const QString& a, const QString& b) {
        return integerOf(a).value_or(0) < integerOf(b).value_or(0);
    });
    return keys;
}

double valueOf(const QString& key)
{
    // Only plain decimal numbers: a grade called "0x1" is no number of the scale.
    const auto number = parseNumber(key);
    const bool decimal = !key.contains(QLatin1Char('x'), Qt::CaseInsensitive);
    return number && decimal ? *number : 0;
}

qint64 largestInteger(const QMap<QString, GradedResponseInfo>& responses)
{
    std::optional<qint64> largest;
    for (auto it = responses.keyBegin(); it != responses.keyEnd(); ++it) {
        if (const auto value = integerOf(*it))
            largest = largest ? std::max(*largest, *value) : *value;
    }
    return largest.value_or(0);
}

} // namespace GradeKeys
