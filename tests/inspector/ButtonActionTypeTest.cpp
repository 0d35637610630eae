/*
 * Checks two classifications by text: the action type read from a button's output, and the symbol
 * picked from a file path's extension. Both run through tables of inputs with expected results, so
 * a new rule is best added as a row. The symbols are also looked up among the shipped images,
 * which catches a name that is mapped correctly but can't be drawn.
 */
#include "inspector/ButtonActionType.h"
#include "inspector/FileIconName.h"
#include "platform/symbols/SymbolImages.h"

#include <gtest/gtest.h>

namespace {

// Writes line breaks as visible escapes, so that a failing case stays on one line of the test log.
// It works on a copy because replace changes the string in place.
std::string shown(const QString& text)
{
    return QString(text).replace(u'\n', QStringLiteral("\\n")).replace(u'\r', QStringLiteral("\\r")).toStdString();
}

TEST(ButtonActionTypeTest, TheTypeComesFromTheWholeTrimmedOutputOnOneLine)
{
    using enum ButtonActionType;
    // Greedy means that the argument runs to the last closing braces: "{{image:a}}{{url:b}}" is
    // one image command with the argument "a}}{{url:b". A line break at either end is trimmed, but
    // the same character inside the argument makes the output plain text.
    const struct {
        QString output;
        ButtonActionType expected;
    } cases[] = {
        {"", text},
        {"Hello {{date:yyyy}}", text},
        {"{{image:/pictures/scan.png}}", injectImage},
        {"{{file:/home/you/report.pdf}}", openFile},
        {"{{url:https://example.com}}", openLink},
        // The argument needs one character at least.
        {"{{image:}}", text},
        // Case-sensitive keywords.
        {"{{URL:x}}", text},
        {"{{Image:/a.png}}", text},
        // Blanks and line breaks around the command are trimmed first.
        {"{{url:x}}\n", openLink},
        {" \n\t{{file:/a b/ünïcode.pdf}}\r\n ", openFile},
        {QStringLiteral("\u00A0{{url:x}}\u0085"), openLink},
        // No line break of any kind inside the argument.
        {"{{url:a\nb}}", text},
        {"{{url:a\rb}}", text},
        {QStringLiteral("{{url:a\u2028b}}"), text},
        {QStringLiteral("{{url:a\u2029b}}"), text},
        {QStringLiteral("{{url:a\u0085b}}"), text},
        {"{{url:a\vb}}", text},
        {"{{url:x}}\n{{url:y}}", text},
        // More text on the same line.
        {"{{url:x}} and more", text},
        {"see {{url:x}}", text},
        // The first pattern that matches the whole text wins, its argument running greedily.
        {"{{image:a}}{{url:b}}", injectImage},
        {"{{file:{{url:x}}}}", openFile},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ButtonActionTypes::forOutput(c.output), c.expected) << shown(c.output);
}

TEST(ButtonActionTypeTest, TheListShowsTheTitlesInOrderWithSymbolsTheProgramShips)
{
    QStringList titles;
    // Titles are gathered in the order of the list, so the comparison after the loop fails on a
    // swapped, missing or extra type.
    for (ButtonActionType type : ButtonActionTypes::all()) {
        titles << ButtonActionTypes::rawValue(type);
        EXPECT_TRUE(SymbolImages::contains(ButtonActionTypes::symbolName(type))) << titles.last().toStdString();
    }
    EXPECT_EQ(titles, QStringList({"Text", "Inject Image", "Open File", "Open Link"}));
}

TEST(FileIconNameTest, TheExtensionOfTheLastComponentPicksTheSymbol)
{
    // Only what follows the last dot of the last component counts, in either case: "backup.tar.gz"
    // is looked up as gz, which has no symbol of its own and gives "doc". A dot in a folder name
    // is ignored, and a slash at the end is dropped before the component is taken.
    const struct {
        QString path;
        QString symbol;
    } cases[] = {
        {"/docs/Report.PDF", "doc.richtext"},
        {"/docs/letter.docx", "doc.text"},
        {"/docs/letter.doc", "doc.text"},
        {"/sheets/budget.XLSX", "tablecells"},
        {"/talks/slides.ppt", "rectangle.on.rectangle"},
        {"/pictures/scan.heic", "photo"},
        {"/pictures/scan.jpeg", "photo"},
        {"/films/clip.mkv", "film"},
        {"/sound/note.m4a", "music.note"},
        {"/sound/note.aiff", "music.note"},
        {"/archives/backup.7z", "archivebox"},
        {"/notes/read me.MD", "doc.plaintext"},
        {"/notes/ünïcode ñame.txt", "doc.plaintext"},
        {"/archives/backup.tar.gz", "doc"},
        {"/notes/README", "doc"},
        {"/notes/trailing.", "doc"},
        {"/folder.pdf/notes", "doc"},
        {"/folder/report.pdf/", "doc.richtext"},
        {"", "doc"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fileIconName(c.path), c.symbol) << c.path.toStdString();
        // Every symbol the table names is drawn from a file the program ships.
        EXPECT_TRUE(SymbolImages::contains(c.symbol)) << c.symbol.toStdString();
    }
}

} // namespace
