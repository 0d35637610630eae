#include "model/text/FileNameStart.h"

#include <utility>

namespace {

// The UTF-8 length of the character whose UTF-16 form begins at `at`, and how many UTF-16 code
// units it takes. A lone surrogate counts as three bytes, the most its written form takes.
std::pair<qsizetype, qsizetype> characterAt(QStringView text, qsizetype at)
{
    const char16_t unit = text.at(at).unicode();
    if (unit < 0x80)
        return {1, 1};
    if (unit < 0x800)
        return {2, 1};
    if (QChar::isHighSurrogate(unit) && at + 1 < text.size() && text.at(at + 1).isLowSurrogate())
        return {4, 2};
    return {3, 1};
}

} // namespace

namespace FileNameStart {

QString of(QStringView title, QStringView ending)
{
    qsizetype room = maximumBytes - ending.toUtf8().size();
    qsizetype end = 0;
    while (end < title.size()) {
        const auto [bytes, units] = characterAt(title, end);
        if (bytes > room)
            break;
        room -= bytes;
        end += units;
    }
    return title.first(end).toString();
}

} // namespace FileNameStart
