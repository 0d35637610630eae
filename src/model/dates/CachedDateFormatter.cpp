/*
 * Finds a formatter by its key in one process-wide hash, creating and storing it on the first
 * request. Equality and hashing both branch on the key's kind and look only at the fields that
 * kind uses. One mutex guards the hash.
 */
#include "model/dates/CachedDateFormatter.h"

#include <QHash>
#include <QMutex>

namespace {

QMutex cacheMutex;

QHash<CachedDateFormatter::Format, std::shared_ptr<DateFormatter>>& cache()
{
    static QHash<CachedDateFormatter::Format, std::shared_ptr<DateFormatter>> formatters;
    return formatters;
}

} // namespace

CachedDateFormatter::Format CachedDateFormatter::Format::withPattern(const QString& pattern)
{
    Format format;
    format.kind = Kind::pattern;
    format.pattern = pattern;
    return format;
}

CachedDateFormatter::Format CachedDateFormatter::Format::withStyles(Style date, Style time)
{
    Format format;
    format.kind = Kind::styles;
    format.date = date;
    format.time = time;
    return format;
}

bool CachedDateFormatter::Format::operator==(const Format& other) const
{
    if (kind != other.kind)
        return false;
    if (kind == Kind::pattern)
        return pattern == other.pattern;
    return date == other.date && time == other.time;
}

size_t qHash(const CachedDateFormatter::Format& format, size_t seed)
{
    // The leading 0 or 1 mixes the kind into the hash. Only fields that operator== compares may be
    // added, since equal keys must hash alike.
    if (format.kind == CachedDateFormatter::Format::Kind::pattern)
        return qHashMulti(seed, 0, format.pattern);
    return qHashMulti(seed, 1, int(format.date), int(format.time));
}

std::shared_ptr<DateFormatter> CachedDateFormatter::formatter(const Format& format)
{
    // Held from the lookup through the insertion, so two threads asking for the same new key get
    // the same formatter.
    QMutexLocker lock(&cacheMutex);
    auto& formatters = cache();
    auto found = formatters.constFind(format);
    if (found != formatters.constEnd())
        return found.value();
    auto made = format.kind == Format::Kind::pattern ? DateFormatter::withPattern(format.pattern)
                                                     : DateFormatter::withStyles(format.date, format.time);
    formatters.insert(format, made);
    return made;
}
