#include "model/text/GraphemeCount.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <memory>

qsizetype graphemeCount(const QString& text)
{
    if (text.isEmpty())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> breaks(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status) || !breaks)
        return text.size();
    const icu::UnicodeString unicode(false, reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    breaks->setText(unicode);
    qsizetype count = 0;
    for (int32_t position = breaks->next(); position != icu::BreakIterator::DONE; position = breaks->next())
        ++count;
    return count;
}
