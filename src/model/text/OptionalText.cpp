#include "model/text/OptionalText.h"

using namespace Qt::StringLiterals;

namespace {

// A null text (what Qt hands back for an empty JSON string, among others) would read as
// absent; an empty literal is empty without being null.
QString presentForm(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

} // namespace

OptionalText::OptionalText(const QString& text)
    : m_text(presentForm(text))
{
}

OptionalText::OptionalText(const std::optional<QString>& text)
    : m_text(text ? presentForm(*text) : QString())
{
}

OptionalText::operator std::optional<QString>() const
{
    if (!has_value())
        return std::nullopt;
    return m_text;
}
