/*
 * Wraps an ICU date formatter that is built lazily and rebuilt when the environment changes. The
 * factories only record a pattern or a pair of styles; the first call of string() builds the ICU
 * object. Every call compares the current locale and zone with those of the last build before
 * formatting. The mutex in Impl covers this check, the rebuild and the formatting.
 */
#include "model/dates/DateFormatter.h"

#include <QMutex>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace {

icu::DateFormat::EStyle icuStyle(DateFormatter::Style style)
{
    switch (style) {
    case DateFormatter::Style::none: return icu::DateFormat::kNone;
    case DateFormatter::Style::shortStyle: return icu::DateFormat::kShort;
    case DateFormatter::Style::mediumStyle: return icu::DateFormat::kMedium;
    case DateFormatter::Style::longStyle: return icu::DateFormat::kLong;
    case DateFormatter::Style::fullStyle: return icu::DateFormat::kFull;
    }
    return icu::DateFormat::kNone;
}

// Both libraries hold UTF-16, so the units are copied without conversion and the length counts
// units, not characters.
icu::UnicodeString toUnicode(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromUnicode(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

QByteArray currentZoneID()
{
    return QTimeZone::systemTimeZoneId();
}

} // namespace

struct DateFormatter::Impl {
    bool usesPattern = true;
    QString pattern;
    Style dateStyle = Style::none;
    Style timeStyle = Style::none;

    QMutex mutex;
    std::unique_ptr<icu::DateFormat> format;
    QString builtLocale;
    QByteArray builtZone;

    // The caller must hold the mutex. A failure leaves format null, which makes string() return an
    // empty text and try again on its next call.
    void rebuild(const QString& localeName, const QByteArray& zone)
    {
        const icu::Locale locale(localeName.toLatin1().constData());
        UErrorCode status = U_ZERO_ERROR;
        if (usesPattern)
            format = std::make_unique<icu::SimpleDateFormat>(toUnicode(pattern), locale, status);
        else
            format.reset(icu::DateFormat::createDateTimeInstance(icuStyle(dateStyle), icuStyle(timeStyle), locale));
        if (U_FAILURE(status))
            format.reset();
        if (format) {
            icu::TimeZone* timeZone = icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.constData()));
            // The format takes ownership of the zone. ICU's createTimeZone does not return null:
            // an unknown id gives a zone that behaves like GMT.
            format->adoptTimeZone(timeZone);
        }
        builtLocale = localeName;
        builtZone = zone;
    }
};

DateFormatter::DateFormatter(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

DateFormatter::~DateFormatter() = default;

std::shared_ptr<DateFormatter> DateFormatter::withPattern(const QString& pattern)
{
    auto impl = std::make_unique<Impl>();
    impl->pattern = pattern;
    return std::shared_ptr<DateFormatter>(new DateFormatter(std::move(impl)));
}

std::shared_ptr<DateFormatter> DateFormatter::withStyles(Style date, Style time)
{
    auto impl = std::make_unique<Impl>();
    impl->usesPattern = false;
    impl->dateStyle = date;
    impl->timeStyle = time;
    return std::shared_ptr<DateFormatter>(new DateFormatter(std::move(impl)));
}

QString DateFormatter::string(const QDateTime& date) const
{
    const QString locale = environmentLocaleName();
    const QByteArray zone = currentZoneID();
    // Locked through the formatting too, because ICU date formats are not safe for concurrent use.
    QMutexLocker lock(&m_impl->mutex);
    if (!m_impl->format || locale != m_impl->builtLocale || zone != m_impl->builtZone)
        m_impl->rebuild(locale, zone);
    if (!m_impl->format)
        return {};
    icu::UnicodeString out;
    m_impl->format->format(UDate(date.toMSecsSinceEpoch()), out);
    return fromUnicode(out);
}

QString DateFormatter::environmentLocaleName()
{
    QByteArray name;
    // The first non-empty variable wins: with LC_ALL empty, LC_TIME "de_DE.UTF-8" and LANG
    // "en_US", the result is "de_DE".
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        name = qgetenv(variable);
        if (!name.isEmpty())
            break;
    }
    // "de_DE.UTF-8@euro" → "de_DE"
    const qsizetype cut = name.indexOf('.') >= 0 ? name.indexOf('.') : name.indexOf('@');
    if (cut >= 0)
        name.truncate(cut);
    // Tested after the cut, so "C.UTF-8" counts as "C" as well.
    if (name.isEmpty() || name == "C" || name == "POSIX")
        return QStringLiteral("en_US_POSIX");
    return QString::fromLatin1(name);
}
