/*
 * Loads the JSON fixtures that drive the document tests and gives them readable names and failure
 * output.
 */
#include "DocumentFixture.h"

#include <QDir>
#include <QFile>

namespace {

// A file that can't be opened gives Undefined, whereas one that doesn't parse gives an empty
// object, because a null document is no array.
QJsonValue readJsonFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QJsonValue::Undefined;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    return document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
}

} // namespace

QJsonValue testDataJson(const QString& relativePath)
{
    return readJsonFile(QDir(QStringLiteral(VANTREL_TEST_DATA)).filePath(relativePath));
}

std::vector<DocumentFixture> documentFixtures(const QString& type)
{
    const QDir folder(QDir(QStringLiteral(VANTREL_TEST_DATA)).filePath(type));
    std::vector<DocumentFixture> fixtures;
    // Sorting by name keeps the test order stable, and chopping five characters removes ".json".
    // An unreadable file still becomes a fixture, with an empty document for the test to reject.
    for (const QString& file : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name))
        fixtures.push_back({type, file.chopped(5), readJsonFile(folder.filePath(file)).toObject()});
    return fixtures;
}

std::string documentFixtureName(const testing::TestParamInfo<DocumentFixture>& info)
{
    // GoogleTest takes only letters, digits and underscores here, so "no-title" becomes
    // "no_title". File names that differ only in punctuation would collide.
    QString name = info.param.name;
    for (QChar& character : name) {
        if (!character.isLetterOrNumber())
            character = u'_';
    }
    return name.toStdString();
}

void PrintTo(const DocumentFixture& fixture, std::ostream* out)
{
    *out << fixture.type.toStdString() << '/' << fixture.name.toStdString() << ".json";
}

void PrintTo(const QJsonValue& value, std::ostream* out)
{
    // QJsonDocument holds just an array or an object, so other values are printed inside an array:
    // 5 appears as [5].
    if (value.isArray())
        *out << QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact).toStdString();
    else if (value.isObject())
        *out << QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact).toStdString();
    else
        *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

void PrintTo(const QJsonObject& value, std::ostream* out)
{
    PrintTo(QJsonValue(value), out);
}

void PrintTo(const QString& value, std::ostream* out)
{
    *out << '"' << value.toStdString() << '"';
}
