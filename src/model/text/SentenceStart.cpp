#include "model/text/SentenceStart.h"

QString asSentenceStart(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.first(1).toUpper() + text.sliced(1);
}
