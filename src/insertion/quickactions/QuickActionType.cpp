#include "insertion/quickactions/QuickActionType.h"

#include "model/dates/CachedDateFormatter.h"

#include <array>

namespace {

using Format = CachedDateFormatter::Format;
using Style = CachedDateFormatter::Style;

struct Entry {
    const char* rawValue;
    const char16_t* label;
    const char* iconName;
    const char16_t* text;
};

// Indexed by QuickActionType::Value. Date and time kinds have no constant text.
constexpr std::array<Entry, 38> catalogue{{
    {"date", u"Date", "calendar", nullptr},
    {"dateShort", u"Date /", "calendar", nullptr},
    {"dateLong", u"Date Long", "calendar", nullptr},
    {"time", u"Time", "clock", nullptr},
    {"time24h", u"24h", "clock", nullptr},
    {"day", u"Day", "sun.max", nullptr},
    {"month", u"Month", "calendar.circle", nullptr},
    {"year", u"Year", "number", nullptr},
    {"dateTime", u"Date+Time", "calendar.badge.clock", nullptr},
    {"newLine", u"Return", "return", u"\n"},
    {"tab", u"Tab", "arrow.right.to.line", u"\t"},
    {"space", u"Space", "space", u" "},
    {"comma", u",", "comma", u", "},
    {"fullStop", u".", "period", u". "},
    {"colon", u":", "textformat", u": "},
    {"semicolon", u";", "textformat", u"; "},
    {"dash", u"\u2014", "minus", u" \u2014 "},
    {"openBracket", u"(", "parentheses", u"("},
    {"closeBracket", u")", "parentheses", u") "},
    {"forwardSlash", u"/", "slash.circle", u"/"},
    {"plus", u"+", "plus", u" + "},
    {"equals", u"=", "equal", u" = "},
    {"hash", u"#", "number.square", u"#"},
    {"at", u"@", "at", u"@"},
    {"left", u"Left", "arrow.left", u"Left "},
    {"right", u"Right", "arrow.right", u"Right "},
    {"bilateral", u"B/L", "arrow.left.arrow.right", u"Bilateral "},
    {"separator", u"---", "minus.rectangle", u"\n---\n"},
    {"doubleSeparator", u"===", "equal.square", u"\n===\n"},
    {"bullet", u"\u2022 Bullet", "list.bullet", u"\n\u2022 "},
    {"numberDot", u"1.", "list.number", u"\n1. "},
    {"undo", u"Undo", "arrow.uturn.backward", u""},
    {"custom1", u"Custom 1", "text.cursor", u""},
    {"custom2", u"Custom 2", "text.cursor", u""},
    {"custom3", u"Custom 3", "text.cursor", u""},
    {"none", u"Empty", "plus.circle.dashed", u""},
    {"imageStamp", u"Image", "photo", u""},
    {"openFile", u"Open File", "doc", u""},
}};

const Entry& entry(QuickActionType type)
{
    return catalogue[QuickActionType::Value(type)];
}

Format dateFormat(QuickActionType type)
{
    switch (QuickActionType::Value(type)) {
    case QuickActionType::date: return Format::withStyles(Style::mediumStyle, Style::none);
    case QuickActionType::dateShort: return Format::withPattern(QStringLiteral("dd/MM/yyyy"));
    case QuickActionType::dateLong: return Format::withStyles(Style::longStyle, Style::none);
    case QuickActionType::time: return Format::withStyles(Style::none, Style::shortStyle);
    case QuickActionType::time24h: return Format::withPattern(QStringLiteral("HH:mm"));
    case QuickActionType::day: return Format::withPattern(QStringLiteral("EEEE"));
    case QuickActionType::month: return Format::withPattern(QStringLiteral("MMMM"));
    case QuickActionType::year: return Format::withPattern(QStringLiteral("yyyy"));
    case QuickActionType::dateTime:
    default: return Format::withStyles(Style::mediumStyle, Style::shortStyle);
    }
}

QList<QuickActionType> range(QuickActionType::Value first, QuickActionType::Value last)
{
    QList<QuickActionType> members;
    for (int value = first; value <= last; ++value)
        members.append(QuickActionType::Value(value));
    return members;
}

} // namespace

std::optional<QuickActionType> QuickActionType::fromRawValue(const QString& rawValue)
{
    for (QuickActionType type : allCases()) {
        if (rawValue == QLatin1String(entry(type).rawValue))
            return type;
    }
    return std::nullopt;
}

const QList<QuickActionType>& QuickActionType::allCases()
{
    static const QList<QuickActionType> cases = range(date, openFile);
    return cases;
}

// Fixed lists: "Media & Files" comes before "Clear" although `none` precedes them in the catalogue.
const QList<QuickActionType::Section>& QuickActionType::pickerSections()
{
    static const QList<Section> sections{
        {QStringLiteral("Date & Time"), range(date, dateTime)},
        {QStringLiteral("Text & Formatting"), range(newLine, at)},
        {QStringLiteral("Clinical"), range(left, numberDot)},
        {QStringLiteral("Special"), {undo}},
        {QStringLiteral("Custom Text"), {custom1, custom2, custom3}},
        {QStringLiteral("Media & Files"), {imageStamp, openFile}},
        {QStringLiteral("Clear"), {none}},
    };
    return sections;
}

QString QuickActionType::rawValue() const
{
    return QLatin1String(entry(*this).rawValue);
}

QString QuickActionType::label() const
{
    return QString::fromUtf16(entry(*this).label);
}

QString QuickActionType::iconName() const
{
    return QLatin1String(entry(*this).iconName);
}

QString QuickActionType::insertedText(const QDateTime& moment) const
{
    if (const char16_t* text = entry(*this).text)
        return QString::fromUtf16(text);
    return CachedDateFormatter::formatter(dateFormat(*this))->string(moment);
}

bool QuickActionType::isCustomText() const
{
    return m_value == custom1 || m_value == custom2 || m_value == custom3;
}

bool QuickActionType::usesFile() const
{
    return m_value == imageStamp || m_value == openFile;
}
