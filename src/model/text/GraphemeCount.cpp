#include "model/text/GraphemeCount.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/utext.h>

#include <functional>
#include <memory>

namespace {

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};

// Walks the cluster boundaries of `text`, calling `visit` with the end of each cluster until it
// answers false. Without ICU's break rules every UTF-16 unit counts as one cluster.
void forEachClusterEnd(const QString& text, const std::function<bool(qsizetype)>& visit)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    // Walked where it lies: a UnicodeString would be copied whole by the iterator, however few
    // of its clusters are visited.
    const std::unique_ptr<UText, UTextCloser> walked(
        utext_openUChars(nullptr, reinterpret_cast<const UChar*>(text.utf16()), text.size(), &status));
    if (breaks && U_SUCCESS(status))
        breaks->setText(walked.get(), status);
    if (U_FAILURE(status) || !breaks) {
        for (qsizetype end = 1; end <= text.size() && visit(end); ++end) {}
        return;
    }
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

bool hasMoreGraphemesThan(const QString& text, qsizetype count)
{
    return leadingGraphemes(text, count).size() < text.size();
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
