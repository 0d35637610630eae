#include "model/text/GraphemeCount.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <functional>
#include <memory>

namespace {

// Walks the cluster boundaries of `text`, calling `visit` with the end of each cluster until it
// answers false. Without ICU's break rules every UTF-16 unit counts as one cluster.
void forEachClusterEnd(const QString& text, const std::function<bool(qsizetype)>& visit)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks) {
        for (qsizetype end = 1; end <= text.size() && visit(end); ++end) {}
        return;
    }
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    breaks->setText(unicode);
    for (int32_t end = breaks->next(); end != icu::BreakIterator::DONE && visit(end); end = breaks->next()) {}
}

} // namespace

qsizetype graphemeCount(const QString& text)
{
    qsizetype count = 0;
    if (!text.isEmpty())
        forEachClusterEnd(text, [&count](qsizetype) { return ++count, true; });
    return count;
}

QString leadingGraphemes(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    if (text.size() <= count)
        return text;
    qsizetype seen = 0;
    qsizetype cut = text.size();
    forEachClusterEnd(text, [&](qsizetype end) {
        if (++seen < count)
            return true;
        cut = end;
        return false;
    });
    return text.left(cut);
}
