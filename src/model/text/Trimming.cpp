#include "model/text/Trimming.h"

#include <algorithm>

namespace {

template <typename Predicate>
QStringView trimmedViewBy(QStringView text, Predicate isTrimmed)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text.at(begin)))
        ++begin;
    while (end > begin && isTrimmed(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

template <typename Predicate>
QString trimmedBy(const QString& text, Predicate isTrimmed)
{
    const QStringView trimmed = trimmedViewBy(text, isTrimmed);
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

} // namespace

bool isWhitespace(QChar character)
{
    return character == u'\t' || character.category() == QChar::Separator_Space;
}

bool isWhitespaceOrNewline(QChar character)
{
    const char16_t code = character.unicode();
    if ((code >= 0x000A && code <= 0x000D) || code == 0x0085)
        return true;
    switch (character.category()) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return code == u'\t';
    }
}

QString trimmedWhitespace(const QString& text)
{
    return trimmedBy(text, isWhitespace);
}

QString trimmedWhitespaceAndNewlines(const QString& text)
{
    return trimmedBy(text, isWhitespaceOrNewline);
}

QStringView trimmedWhitespaceAndNewlinesView(QStringView text)
{
    return trimmedViewBy(text, isWhitespaceOrNewline);
}

bool isBlank(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), isWhitespaceOrNewline);
}
