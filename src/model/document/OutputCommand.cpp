#include "model/document/OutputCommand.h"

#include "model/text/Trimming.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// (*ANY) makes every Unicode line break end a line, so "." stops at all of them, not only at
// the line feed PCRE stops at by default.
QRegularExpression wholeTextCommand(const char* keyword)
{
    return QRegularExpression(QStringLiteral("(*ANY)^\\{\\{") + QLatin1String(keyword)
                              + QStringLiteral(":(.+)\\}\\}$"));
}

const QRegularExpression& pattern(OutputCommand command)
{
    static const QRegularExpression image = wholeTextCommand("image");
    static const QRegularExpression file = wholeTextCommand("file");
    static const QRegularExpression url = wholeTextCommand("url");
    switch (command) {
    case OutputCommand::image:
        return image;
    case OutputCommand::file:
        return file;
    case OutputCommand::url:
        break;
    }
    return url;
}

} // namespace

std::optional<QString> outputCommandArgument(const QString& output, OutputCommand command)
{
    // Trimming copies the text, and an output may be megabytes long: a text that does not begin
    // with "{{" after its blanks is told apart first.
    const QChar* start = std::find_if_not(output.cbegin(), output.cend(), isWhitespaceOrNewline);
    if (!QStringView(start, output.cend()).startsWith(u"{{"))
        return std::nullopt;
    // Trimming first also takes away a final line break, before which "$" would match too.
    const QRegularExpressionMatch match = pattern(command).match(trimmedWhitespaceAndNewlines(output));
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}
