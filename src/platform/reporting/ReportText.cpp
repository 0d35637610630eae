/*
 * Masks home folder paths in text and then limits its length. The constructor collects the
 * spellings of the home folder once; clean applies them to strings and walks through nested lists
 * and maps, the overloads calling one another until they reach a string.
 */
#include "platform/reporting/ReportText.h"

#include "platform/reporting/ReportLimits.h"

#include <QDir>
#include <QFileInfo>
#include <QVariantList>

#include <algorithm>

namespace {

// A home of "/home/al" must not eat the start of "/home/alice", which names another folder.
bool continuesName(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-');
}

} // namespace

ReportText::ReportText() : ReportText(QDir::homePath()) {}

ReportText::ReportText(const QString& homeFolder)
{
    // Drops a trailing slash, so "/home/al/" also matches a text that ends in "/home/al".
    const QString named = QDir::cleanPath(homeFolder);
    // An unset or root home would turn every slash into "~" and hide nothing.
    if (named.isEmpty() || named == QLatin1String("/"))
        return;
    m_homes << named;
    const QString real = QFileInfo(named).canonicalFilePath();
    if (!real.isEmpty() && real != named && real != QLatin1String("/"))
        m_homes << real;
    // If one home ends with the other, as "/data/home/al" and "/home/al" do, masking the shorter
    // first would leave "/data~".
    std::sort(m_homes.begin(), m_homes.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
}

QString ReportText::clean(const QString& text) const
{
    // Masking comes first, since a cut could split a home path so that it no longer matches.
    return ReportLimits::cut(masked(text));
}

QVariant ReportText::clean(const QVariant& value) const
{
    switch (value.typeId()) {
    case QMetaType::QString:
        return clean(value.toString());
    case QMetaType::QVariantMap:
        return clean(value.toMap());
    case QMetaType::QVariantList:
    // A string list comes back as a QVariantList.
    case QMetaType::QStringList: {
        QVariantList items;
        for (const QVariant& item : value.toList())
            items.append(clean(item));
        return items;
    }
    default:
        return value;
    }
}

QVariantMap ReportText::clean(const QVariantMap& values) const
{
    QVariantMap result;
    for (auto it = values.begin(); it != values.end(); ++it)
        result.insert(it.key(), clean(it.value()));
    return result;
}

QString ReportText::masked(QString text) const
{
    for (const QString& home : m_homes) {
        qsizetype at = 0;
        while ((at = text.indexOf(home, at)) >= 0) {
            const qsizetype end = at + home.size();
            // With home "/home/al", "/home/al/x" becomes "~/x", but "/home/al-2" is skipped as
            // another folder.
            if (end < text.size() && continuesName(text.at(end))) {
                at = end;
                continue;
            }
            text.replace(at, home.size(), QStringLiteral("~"));
            ++at;
        }
    }
    return text;
}
