#include "model/text/TextSearch.h"

bool containsText(QStringView text, QStringView needle)
{
    if (needle.isEmpty())
        return true;
    const qsizetype lastStart = text.size() - needle.size();
    for (qsizetype at = text.indexOf(needle.front()); at >= 0 && at <= lastStart;
         at = text.indexOf(needle.front(), at + 1)) {
        if (text.sliced(at, needle.size()) == needle)
            return true;
    }
    return false;
}
