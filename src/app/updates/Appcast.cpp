#include "app/updates/Appcast.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

namespace {

const QString sparkleNamespace = QStringLiteral("http://www.andymatuschak.org/xml-namespaces/sparkle");

QString withoutLeadingZeros(const QString& digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == QLatin1Char('0'))
        ++first;
    return digits.mid(first);
}

// Numbers of any length compared as digit strings, so no version can overflow.
int compareNumbers(const QString& a, const QString& b)
{
    const QString x = withoutLeadingZeros(a);
    const QString y = withoutLeadingZeros(b);
    if (x.size() != y.size())
        return x.size() < y.size() ? -1 : 1;
    const int order = x.compare(y);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

QString versionAttribute(const QXmlStreamAttributes& attributes, const QString& name)
{
    for (const QXmlStreamAttribute& attribute : attributes) {
        if (attribute.name() == name && (attribute.namespaceUri() == sparkleNamespace || attribute.prefix() == u"sparkle"))
            return attribute.value().toString().trimmed();
    }
    return {};
}

qint64 declaredLength(const QXmlStreamAttributes& attributes)
{
    bool isNumber = false;
    const qint64 length = attributes.value(QStringLiteral("length")).toLongLong(&isNumber);
    return isNumber && length > 0 ? length : -1;
}

void readItem(QXmlStreamReader& xml, AppcastItem& item)
{
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == u"title" && xml.namespaceUri().isEmpty()) {
            item.title = xml.readElementText().trimmed();
        } else if (name == u"link" && xml.namespaceUri().isEmpty()) {
            item.link = QUrl(xml.readElementText().trimmed());
        } else if (name == u"version") {
            item.version = xml.readElementText().trimmed();
        } else if (name == u"shortVersionString") {
            item.displayVersion = xml.readElementText().trimmed();
        } else if (name == u"enclosure") {
            item.downloadUrl = QUrl(xml.attributes().value(QStringLiteral("url")).toString().trimmed());
            item.length = declaredLength(xml.attributes());
            const QString version = versionAttribute(xml.attributes(), QStringLiteral("version"));
            if (!version.isEmpty())
                item.version = version;
            const QString shown = versionAttribute(xml.attributes(), QStringLiteral("shortVersionString"));
            if (!shown.isEmpty())
                item.displayVersion = shown;
            xml.skipCurrentElement();
        } else {
            xml.skipCurrentElement();
        }
    }
}

} // namespace

bool Appcast::isValidVersion(const QString& version)
{
    static const QRegularExpression form(QStringLiteral("^[0-9]+(\\.[0-9]+)*$"));
    return form.match(version).hasMatch();
}

int Appcast::compareVersions(const QString& a, const QString& b)
{
    const QStringList x = a.split(QLatin1Char('.'));
    const QStringList y = b.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
        const int order = compareNumbers(x.value(i, QStringLiteral("0")), y.value(i, QStringLiteral("0")));
        if (order != 0)
            return order;
    }
    return 0;
}

std::optional<QList<AppcastItem>> Appcast::parse(const QByteArray& bytes, QString* error)
{
    QXmlStreamReader xml(bytes);
    QList<AppcastItem> items;
    bool sawChannel = false;
    if (!xml.readNextStartElement() || xml.name() != u"rss") {
        *error = QStringLiteral("The update feed is not an RSS document.");
        return std::nullopt;
    }
    while (xml.readNextStartElement()) {
        if (xml.name() != u"channel" || sawChannel) {
            xml.skipCurrentElement();
            continue;
        }
        sawChannel = true;
        while (xml.readNextStartElement()) {
            if (xml.name() != u"item") {
                xml.skipCurrentElement();
                continue;
            }
            AppcastItem item;
            readItem(xml, item);
            if (item.displayVersion.isEmpty())
                item.displayVersion = item.version;
            if (isValidVersion(item.version))
                items << item;
        }
    }
    if (xml.hasError() || !sawChannel) {
        *error = xml.hasError() ? QStringLiteral("The update feed could not be read: ") + xml.errorString()
                                : QStringLiteral("The update feed has no channel.");
        return std::nullopt;
    }
    return items;
}

std::optional<AppcastItem> Appcast::newestAbove(const QList<AppcastItem>& items, const QString& current)
{
    std::optional<AppcastItem> newest;
    for (const AppcastItem& item : items) {
        if (compareVersions(item.version, current) > 0 && (!newest || compareVersions(item.version, newest->version) > 0))
            newest = item;
    }
    return newest;
}
