#include "insertion/VariablesSystem.h"

#include "insertion/InsertionServices.h"
#include "model/dates/CachedDateFormatter.h"
#include "model/text/TextSearch.h"
#include "model/text/Trimming.h"
#include "platform/clock/Clock.h"
#include "platform/identity/UserIdentity.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/workspace/Workspace.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QUrl>

namespace {

using Format = CachedDateFormatter::Format;
using Style = CachedDateFormatter::Style;

QString formatNow(const Format& format)
{
    return CachedDateFormatter::formatter(format)->string(TextInjector::services().clock->now());
}

QString formatPatternOr(const std::optional<QString>& argument, Style date, Style time)
{
    return formatNow(argument ? Format::withPattern(*argument) : Format::withStyles(date, time));
}

// Variable names and arguments lose blanks and tabs at their ends, but keep line breaks.
QString trimSpacesAndTabs(const QString& text)
{
    auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && blank(text.at(start)))
        ++start;
    while (end > start && blank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

// What the whole-text command `pattern` captures, when the trimmed text is that command. Only a
// text that opens as the command and closes with "}}" can be one, so no other is searched.
std::optional<QString> wholeTextCommand(QStringView trimmed, QStringView opening, const QRegularExpression& pattern)
{
    if (!trimmed.startsWith(opening) || !trimmed.endsWith(u"}}"))
        return std::nullopt;
    const QRegularExpressionMatch match = pattern.match(trimmed);
    return match.hasMatch() ? std::optional<QString>(match.captured(1)) : std::nullopt;
}

} // namespace

const QString VariablesSystem::undoMarker = QStringLiteral("__UNDO_LAST__");

void VariablesSystem::processAndInject(const QString& text, std::optional<TextInjector::Strategy> strategy,
                                       bool skipReactivation)
{
    static const QRegularExpression filePattern(QStringLiteral("^\\{\\{file:(.+)\\}\\}$"));
    static const QRegularExpression urlPattern(QStringLiteral("^\\{\\{url:(.+)\\}\\}$"));
    static const QRegularExpression imagePattern(QStringLiteral("^\\{\\{image:(.+)\\}\\}$"));

    // A view: a button's text may be megabytes long, and most are no command at all.
    const QStringView trimmed = trimmedWhitespaceAndNewlinesView(text);
    if (trimmed == u"{{undo}}") {
        TextInjector::performUndo();
        return;
    }
    if (const auto path = wholeTextCommand(trimmed, u"{{file:", filePattern)) {
        TextInjector::openFile(*path);
        return;
    }
    if (const auto link = wholeTextCommand(trimmed, u"{{url:", urlPattern)) {
        const QUrl url(*link, QUrl::StrictMode);
        if (url.isValid()) {
            QMetaObject::invokeMethod(
                qApp, [url] { TextInjector::services().workspace->openUrl(url); }, Qt::QueuedConnection);
            return;
        }
    }
    if (const auto path = wholeTextCommand(trimmed, u"{{image:", imagePattern)) {
        TextInjector::pasteImage(*path);
        return;
    }

    const QString result = process(text);
    if (!containsText(result, undoMarker)) {
        TextInjector::inject(result, strategy, skipReactivation);
        return;
    }
    // Undo and text wait for the same delay before they join the queue, so the one asked for
    // first reaches the target first: the undo.
    TextInjector::performUndo();
    const QString rest = QString(result).remove(undoMarker);
    if (!isBlank(rest))
        TextInjector::inject(rest, strategy, skipReactivation);
}

QString VariablesSystem::process(const QString& text)
{
    // Every variable opens with two braces: a text without them, however long, is not searched.
    if (!containsText(text, u"{{"))
        return text;
    static const QRegularExpression variable(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    QList<QRegularExpressionMatch> matches;
    for (auto it = variable.globalMatch(text); it.hasNext();)
        matches << it.next();
    if (matches.isEmpty())
        return text;
    // The values are read from the last variable to the first (the clock and the clipboard are
    // read in that order), and the text is put together in one pass: replacing each variable in
    // place would move the rest of a long text once for every variable.
    QStringList values(matches.size());
    for (qsizetype i = matches.size() - 1; i >= 0; --i)
        values[i] = resolve(matches[i].captured(1));
    QString result;
    result.reserve(text.size());
    qsizetype copied = 0;
    for (qsizetype i = 0; i < matches.size(); ++i) {
        result += QStringView(text).sliced(copied, matches[i].capturedStart() - copied);
        result += values[i];
        copied = matches[i].capturedEnd();
    }
    result += QStringView(text).sliced(copied);
    return result;
}

QString VariablesSystem::resolve(const QString& content)
{
    qsizetype nameStart = 0;
    while (nameStart < content.size() && content.at(nameStart) == QLatin1Char(':'))
        ++nameStart;
    const qsizetype colon = content.indexOf(QLatin1Char(':'), nameStart);
    const QString name = trimSpacesAndTabs(colon < 0 ? content.mid(nameStart) : content.mid(nameStart, colon - nameStart))
                             .toLower();
    std::optional<QString> argument;
    if (colon >= 0 && colon + 1 < content.size())
        argument = trimSpacesAndTabs(content.mid(colon + 1));

    if (name == QLatin1String("date"))
        return formatDate(argument);
    if (name == QLatin1String("time"))
        return formatTime(argument);
    if (name == QLatin1String("datetime"))
        return formatDateTime(argument);
    if (name == QLatin1String("clipboard"))
        return TextInjector::services().pasteboard->text().value_or(QString());
    if (name == QLatin1String("year"))
        return formatNow(Format::withPattern(QStringLiteral("yyyy")));
    if (name == QLatin1String("month"))
        return formatMonth(argument);
    if (name == QLatin1String("day"))
        return formatNow(Format::withPattern(QStringLiteral("dd")));
    if (name == QLatin1String("weekday"))
        return formatWeekday(argument);
    if (name == QLatin1String("username"))
        return TextInjector::services().identity->userName();
    if (name == QLatin1String("computername"))
        return TextInjector::services().identity->hostName();
    if (name == QLatin1String("enter") || name == QLatin1String("newline") || name == QLatin1String("nl"))
        return QStringLiteral("\n");
    if (name == QLatin1String("tab"))
        return QStringLiteral("\t");
    if (name == QLatin1String("space"))
        return QStringLiteral(" ");
    if (name == QLatin1String("bullet"))
        return QStringLiteral("\u2022 ");
    if (name == QLatin1String("dash"))
        return QStringLiteral("- ");
    if (name == QLatin1String("undo"))
        return undoMarker;
    if (name == QLatin1String("file") || name == QLatin1String("url") || name == QLatin1String("image"))
        return QString();
    return QStringLiteral("{{") + content + QStringLiteral("}}");
}

QString VariablesSystem::formatDate(const std::optional<QString>& argument)
{
    return formatPatternOr(argument, Style::mediumStyle, Style::none);
}

QString VariablesSystem::formatTime(const std::optional<QString>& argument)
{
    return formatPatternOr(argument, Style::none, Style::shortStyle);
}

QString VariablesSystem::formatDateTime(const std::optional<QString>& argument)
{
    return formatPatternOr(argument, Style::mediumStyle, Style::shortStyle);
}

QString VariablesSystem::formatMonth(const std::optional<QString>& argument)
{
    const QString choice = argument.value_or(QString()).toLower();
    const QString pattern = choice == QLatin1String("full")     ? QStringLiteral("MMMM")
                            : choice == QLatin1String("number") ? QStringLiteral("MM")
                                                                : QStringLiteral("MMM");
    return formatNow(Format::withPattern(pattern));
}

QString VariablesSystem::formatWeekday(const std::optional<QString>& argument)
{
    const bool full = argument.value_or(QString()).toLower() == QLatin1String("full");
    return formatNow(Format::withPattern(full ? QStringLiteral("EEEE") : QStringLiteral("EEE")));
}

const QList<VariablesSystem::VariableDocumentation>& VariablesSystem::documentation()
{
    static const QList<VariableDocumentation> table{
        {"date", "Current date",
         {{"{{date}}", "Oct 29, 2025"},
          {"{{date:MM/dd/yyyy}}", "10/29/2025"},
          {"{{date:yyyy-MM-dd}}", "2025-10-29"},
          {"{{date:EEEE, MMMM d}}", "Wednesday, October 29"}}},
        {"time", "Current time", {{"{{time}}", "2:30 PM"}, {"{{time:HH:mm}}", "14:30"}, {"{{time:h:mm a}}", "2:30 PM"}}},
        {"datetime", "Current date and time",
         {{"{{datetime}}", "Oct 29, 2025 at 2:30 PM"}, {"{{datetime:yyyy-MM-dd HH:mm}}", "2025-10-29 14:30"}}},
        {"year", "Current year", {{"{{year}}", "2025"}}},
        {"month", "Current month", {{"{{month}}", "Oct"}, {"{{month:full}}", "October"}, {"{{month:number}}", "10"}}},
        {"day", "Current day of month", {{"{{day}}", "29"}}},
        {"weekday", "Current day of week", {{"{{weekday}}", "Wed"}, {"{{weekday:full}}", "Wednesday"}}},
        {"clipboard", "Current clipboard contents", {{"{{clipboard}}", "(whatever is on clipboard)"}}},
        {"username", "Current Linux username", {{"{{username}}", "pcuser"}}},
        {"computername", "Computer hostname", {{"{{computername}}", "clinic-pc.local"}}},
        {"enter", "Line break / new line", {{"{{enter}}", "(line break)"}, {"Line 1{{enter}}Line 2", "Line 1\nLine 2"}}},
        {"tab", "Tab character", {{"{{tab}}", "(tab)"}, {"Name:{{tab}}Value", "Name:\tValue"}}},
        {"bullet", "Bullet point", {{"{{bullet}}Item", "\u2022 Item"}}},
        {"space", "Extra space", {{"{{space}}", " "}}},
        {"undo", "Undo last text injection (sends Ctrl+Z)", {{"{{undo}}", "(undoes last action)"}}},
        {"file", "Open a file in its default app",
         {{"{{file:/home/you/Documents/report.pdf}}", "(opens report.pdf)"},
          {"{{file:/home/you/Documents/notes.docx}}", "(opens notes.docx)"}}},
        {"url", "Open a hyperlink in the default browser", {{"{{url:https://example.com}}", "(opens example.com)"}}},
        {"image", "Inject an image into the target app via clipboard",
         {{"{{image:/home/you/Pictures/logo.png}}", "(pastes logo.png)"}}},
    };
    return table;
}
