/*
 * Compares the quick action kinds with a hand-written table, then checks name lookup, the picker's
 * sections and the text that date and time kinds give. The table is matched to allCases() by
 * position, so its row order is part of the test. Rows with a fixed text are checked against it
 * directly, whereas the date and time kinds are checked in a test that sets the time zone and
 * locale first. All the insertions use one fixed moment, or that moment twelve hours later, so no
 * result depends on the day the tests run.
 */
#include "insertion/quickactions/QuickActionType.h"

#include "ScopedEnv.h"

#include <gtest/gtest.h>

namespace {

struct CatalogueRow {
    const char* rawValue;
    const char16_t* label;
    const char* iconName;
    // An empty string is not the same as nullptr here: it states that the kind gives no text of
    // its own, and that is checked.
    const char16_t* text; // nullptr for the date and time kinds
    const char* section;
};

// Written out from the catalogue's definition, not from the code, so a slip in either shows.
const CatalogueRow expectedCatalogue[] = {
    {"date", u"Date", "calendar", nullptr, "Date & Time"},
    {"dateShort", u"Date /", "calendar", nullptr, "Date & Time"},
    {"dateLong", u"Date Long", "calendar", nullptr, "Date & Time"},
    {"time", u"Time", "clock", nullptr, "Date & Time"},
    {"time24h", u"24h", "clock", nullptr, "Date & Time"},
    {"day", u"Day", "sun.max", nullptr, "Date & Time"},
    {"month", u"Month", "calendar.circle", nullptr, "Date & Time"},
    {"year", u"Year", "number", nullptr, "Date & Time"},
    {"dateTime", u"Date+Time", "calendar.badge.clock", nullptr, "Date & Time"},
    {"newLine", u"Return", "return", u"\u000A", "Text & Formatting"},
    {"tab", u"Tab", "arrow.right.to.line", u"\u0009", "Text & Formatting"},
    {"space", u"Space", "space", u"\u0020", "Text & Formatting"},
    {"comma", u",", "comma", u", ", "Text & Formatting"},
    {"fullStop", u".", "period", u". ", "Text & Formatting"},
    {"colon", u":", "textformat", u": ", "Text & Formatting"},
    {"semicolon", u";", "textformat", u"; ", "Text & Formatting"},
    {"dash", u"\u2014", "minus", u" \u2014 ", "Text & Formatting"},
    {"openBracket", u"(", "parentheses", u"(", "Text & Formatting"},
    {"closeBracket", u")", "parentheses", u") ", "Text & Formatting"},
    {"forwardSlash", u"/", "slash.circle", u"/", "Text & Formatting"},
    {"plus", u"+", "plus", u" + ", "Text & Formatting"},
    {"equals", u"=", "equal", u" = ", "Text & Formatting"},
    {"hash", u"#", "number.square", u"#", "Text & Formatting"},
    {"at", u"@", "at", u"@", "Text & Formatting"},
    {"left", u"Left", "arrow.left", u"Left ", "Clinical"},
    {"right", u"Right", "arrow.right", u"Right ", "Clinical"},
    {"bilateral", u"B/L", "arrow.left.arrow.right", u"Bilateral ", "Clinical"},
    {"separator", u"---", "minus.rectangle", u"\n---\n", "Clinical"},
    {"doubleSeparator", u"===", "equal.square", u"\n===\n", "Clinical"},
    {"bullet", u"\u2022 Bullet", "list.bullet", u"\n\u2022 ", "Clinical"},
    {"numberDot", u"1.", "list.number", u"\n1. ", "Clinical"},
    {"undo", u"Undo", "arrow.uturn.backward", u"", "Special"},
    {"custom1", u"Custom 1", "text.cursor", u"", "Custom Text"},
    {"custom2", u"Custom 2", "text.cursor", u"", "Custom Text"},
    {"custom3", u"Custom 3", "text.cursor", u"", "Custom Text"},
    {"none", u"Empty", "plus.circle.dashed", u"", "Clear"},
    {"imageStamp", u"Image", "photo", u"", "Media & Files"},
    {"openFile", u"Open File", "doc", u"", "Media & Files"},
};

// Gives the title of the first section that holds the kind. A kind in no section gives an empty
// string, which matches no row's section and so fails the comparison.
QString sectionOf(QuickActionType kind)
{
    for (const QuickActionType::Section& section : QuickActionType::pickerSections()) {
        if (section.members.contains(kind))
            return section.title;
    }
    return {};
}

// The day and month are both below 13 and differ, so 05/03/2026 shows that the day comes first.
// The single-digit hour shows whether a pattern pads it: 09:07 against 9:07.
const QDateTime morning(QDate(2026, 3, 5), QTime(9, 7), Qt::UTC);

} // namespace

TEST(QuickActionTypeTest, EveryKindHasItsNameLabelSymbolTextAndSectionInCatalogueOrder)
{
    const QList<QuickActionType>& cases = QuickActionType::allCases();
    // Has to stop the test on a mismatch, since the loop uses the same index for the table and
    // would read past its end if there were more kinds than rows.
    ASSERT_EQ(cases.size(), std::size(expectedCatalogue));
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const CatalogueRow& row = expectedCatalogue[i];
        const QuickActionType kind = cases.at(i);
        SCOPED_TRACE(row.rawValue);
        EXPECT_EQ(kind.rawValue(), QLatin1String(row.rawValue));
        EXPECT_EQ(kind.id(), kind.rawValue());
        EXPECT_EQ(kind.label(), QString::fromUtf16(row.label));
        EXPECT_EQ(kind.iconName(), QLatin1String(row.iconName));
        EXPECT_EQ(sectionOf(kind), QLatin1String(row.section));
        // Tests the pointer, not the length: undo and the custom kinds have u"" and are checked to
        // give an empty text, while the date row is skipped.
        if (row.text) {
            EXPECT_EQ(kind.insertedText(morning), QString::fromUtf16(row.text));
        }
        // The raw value is what the storage writes for a slot, so it must lead back to the same
        // kind.
        EXPECT_EQ(QuickActionType::fromRawValue(kind.rawValue()), kind);
    }
}

TEST(QuickActionTypeTest, OnlyExactCaseNamesNameAKind)
{
    // Neither case nor spaces are forgiven: "newline" is not "newLine", and " date" is not "date".
    for (const char* text : {"", "Date", "DATE", "newline", "open file", " date"})
        EXPECT_FALSE(QuickActionType::fromRawValue(QString::fromLatin1(text))) << text;
}

TEST(QuickActionTypeTest, PickerSectionsAreFixedAndListEveryKindOnce)
{
    QStringList titles;
    QStringList listed;
    for (const QuickActionType::Section& section : QuickActionType::pickerSections()) {
        titles << section.title;
        for (QuickActionType kind : section.members)
            listed << kind.rawValue();
    }
    EXPECT_EQ(titles, QStringList({"Date & Time", "Text & Formatting", "Clinical", "Special", "Custom Text",
                                   "Media & Files", "Clear"}));
    // The picker's order differs from the catalogue's, for example "Clear" comes last there but
    // before the media kinds here, so both lists are sorted before comparing. Duplicates survive
    // sorting, so a kind listed twice fails as surely as one left out.
    listed.sort();
    QStringList all;
    for (QuickActionType kind : QuickActionType::allCases())
        all << kind.rawValue();
    all.sort();
    EXPECT_EQ(listed, all);
}

TEST(QuickActionTypeTest, DatesAndTimesFollowTheLocaleExceptTheFixedPatterns)
{
    ScopedEnv zone("TZ", "UTC");
    // 09:07 plus 43200 seconds is 21:07 on the same day, which tells a 24-hour clock from a
    // 12-hour one.
    const QDateTime evening = morning.addSecs(12 * 3600);
    {
        ScopedEnv lang("LC_ALL", "en_US.UTF-8");
        EXPECT_EQ(QuickActionType(QuickActionType::dateShort).insertedText(morning), "05/03/2026");
        EXPECT_EQ(QuickActionType(QuickActionType::time24h).insertedText(morning), "09:07");
        EXPECT_EQ(QuickActionType(QuickActionType::time24h).insertedText(evening), "21:07");
        EXPECT_EQ(QuickActionType(QuickActionType::day).insertedText(morning), "Thursday");
        EXPECT_EQ(QuickActionType(QuickActionType::month).insertedText(morning), "March");
        EXPECT_EQ(QuickActionType(QuickActionType::year).insertedText(morning), "2026");
        EXPECT_EQ(QuickActionType(QuickActionType::date).insertedText(morning), "Mar 5, 2026");
        EXPECT_EQ(QuickActionType(QuickActionType::dateLong).insertedText(morning), "March 5, 2026");
        // The locale's own clock: twelve hours with a day period in the United States.
        EXPECT_TRUE(QuickActionType(QuickActionType::time).insertedText(evening).startsWith("9:07"));
        // Only the two ends of the time are compared, because the space before PM can be an
        // ordinary or a narrow no-break space depending on the locale data.
        EXPECT_TRUE(QuickActionType(QuickActionType::time).insertedText(evening).endsWith("PM"));
        EXPECT_TRUE(QuickActionType(QuickActionType::dateTime).insertedText(evening).startsWith("Mar 5, 2026"));
    }
    // The same process now expects German names, so the locale must be looked up again after the
    // variable changes: one remembered from the first call would still give "Thursday". The fixed
    // pattern of dateShort stays as it was.
    ScopedEnv german("LC_ALL", "de_DE.UTF-8");
    EXPECT_EQ(QuickActionType(QuickActionType::dateShort).insertedText(morning), "05/03/2026");
    EXPECT_EQ(QuickActionType(QuickActionType::day).insertedText(morning), "Donnerstag");
    EXPECT_EQ(QuickActionType(QuickActionType::time).insertedText(evening), "21:07");
}
