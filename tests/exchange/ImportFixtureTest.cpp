/*
 * Runs the import cases held as folders of test data, each in a sandbox of its own. A case is read
 * from its JSON, the store is filled with the panels it starts from, one importer entry is called,
 * and the store, saved file, toast, breadcrumb and image folder are compared with what the case
 * states. Checks for optional members run only when the case has them. Added panels are compared
 * as JSON through a tolerant matcher, because their ids and image paths are not known until the
 * import has run.
 */
#include "ExchangeSandbox.h"

#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/JsonWriter.h"
#include "model/text/UuidText.h"
#include "model/toasts/ToastManager.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

// Each folder under data/ is one case: the file, array or package to import, and "case.json"
// saying how to import it ("via" importPanel or importPanelFile, with "title"), the panels
// already there ("existing"), and the outcome: "fails" with the start of the error text, or
// the panels "added" (each member given must match; null means absent, "<uuid>" any UUID
// text, "<images>" the PanelImages folder, "<id>" the first added panel's id), the "selected" one, the "toast", the
// "breadcrumb", the picture "files" written (their bytes equal to a file of the case) and
// the image "folders" made.

namespace {

QJsonObject readCase(const QString& folder)
{
    return JsonText::parse(ExchangeSandbox::readFile(folder + "/case.json")).value().toObject();
}

// Goes through the writer's text, so the matcher sees a panel as it would stand in a file, with
// absent members absent.
QJsonValue jsonOf(const PanelDefinition& panel)
{
    return JsonText::parse(JsonWriter::textOf(panel).value()).value();
}

// Compares expected JSON with actual JSON loosely: objects may hold more than expected, arrays
// must have the same length, and placeholders stand for values known after the import.
class Matcher {
public:
    Matcher(QString panelImages, QString firstID)
        : m_panelImages(std::move(panelImages))
        , m_firstID(std::move(firstID))
    {
    }

    // Works on a copy because replace() changes its string in place. With the first id "P1",
    // "<images>/<id>/a.png" becomes the PanelImages folder followed by "/P1/a.png".
    QString expanded(const QString& expected) const
    {
        return QString(expected).replace(QLatin1String("<images>"), m_panelImages).replace(QLatin1String("<id>"), m_firstID);
    }

    // Every member of `expected` found in `actual`; the differences, by path.
    QStringList mismatches(const QJsonValue& expected, const QJsonValue& actual, const QString& path = {}) const
    {
        // Has to come before the general comparison: null here asks for a missing member, so an
        // actual JSON null is reported as a difference.
        if (expected.isNull())
            return actual.isUndefined() ? QStringList() : QStringList{path + ": expected to be absent"};
        if (expected.isObject() && actual.isObject())
            return objectMismatches(expected.toObject(), actual.toObject(), path);
        if (expected.isArray() && actual.isArray())
            return arrayMismatches(expected.toArray(), actual.toArray(), path);
        if (expected.isString() && actual.isString() && stringMatches(expected.toString(), actual.toString()))
            return {};
        // Numbers, booleans and values of differing types end here, as do strings that did not
        // match above.
        if (expected == actual)
            return {};
        return {path + ": expected " + text(expected) + ", found " + text(actual)};
    }

private:
    // Walks the expected members alone, so extra members of the actual object pass. A missing one
    // is read as undefined and reported as "found nothing". Paths grow on the way down, as in
    // "added[0].buttons[1].label".
    QStringList objectMismatches(const QJsonObject& expected, const QJsonObject& actual, const QString& path) const
    {
        QStringList found;
        for (auto member = expected.begin(); member != expected.end(); ++member)
            found << mismatches(member.value(), actual.value(member.key()), path + "." + member.key());
        return found;
    }

    QStringList arrayMismatches(const QJsonArray& expected, const QJsonArray& actual, const QString& path) const
    {
        // Stops at a length difference, since comparing by index after it would report elements
        // that merely moved.
        if (expected.size() != actual.size())
            return {path + QStringLiteral(": expected %1 elements, found %2").arg(expected.size()).arg(actual.size())};
        QStringList found;
        for (qsizetype index = 0; index < expected.size(); ++index)
            found << mismatches(expected.at(index), actual.at(index), path + QStringLiteral("[%1]").arg(index));
        return found;
    }

    bool stringMatches(const QString& expected, const QString& actual) const
    {
        // The UUID text must also be in upper case, so a lower-case id fails here even though it
        // parses.
        if (expected == QLatin1String("<uuid>"))
            return uuidFromText(actual) && actual == actual.toUpper();
        return expanded(expected) == actual;
    }

    static QString text(const QJsonValue& value)
    {
        // Needs its own answer because an undefined value put in a QJsonArray turns into null and
        // would read as such.
        if (value.isUndefined())
            return QStringLiteral("nothing");
        // A QJsonDocument holds an array or object at its top, so the value is wrapped: the text
        // Knee is shown as ["Knee"].
        return QString::fromUtf8(QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact));
    }

    QString m_panelImages;
    QString m_firstID;
};

// A case without the member gives an undefined value, whose array is empty, so no panels come
// back.
QList<PanelDefinition> panelsOf(const QJsonValue& json)
{
    QList<PanelDefinition> panels;
    for (const QJsonValue& panel : json.toArray())
        panels << PanelDefinition::fromJson(panel).value();
    return panels;
}

// Kept apart from the test body because a failed ASSERT leaves just this function: the remaining
// cases still run.
void runCase(const QString& name)
{
    SCOPED_TRACE(name.toStdString());
    const QString folder = QStringLiteral(VANTREL_TEST_DATA) + "/" + name;
    const QJsonObject expected = readCase(folder);
    ExchangeSandbox sandbox;
    const QList<PanelDefinition> existing = panelsOf(expected.value("existing"));
    sandbox.store.setPanels(existing);
    // Selecting the first existing panel gives the later checks a selection that a failed import
    // has to leave alone.
    const std::optional<QString> selectedBefore = existing.isEmpty() ? std::nullopt : std::optional(existing[0].id);
    sandbox.store.setSelectedPanelID(selectedBefore);

    const QString input = folder + "/" + expected.value("input").toString();
    const bool dropped = expected.value("via").toString() == "importPanelFile";
    // Reaches importPanelFile alone. An absent title is passed as nullopt, which differs from a
    // title that is empty.
    const std::optional<QString> title
        = expected.contains("title") ? std::optional(expected.value("title").toString()) : std::nullopt;
    const ImportResult result
        = dropped ? sandbox.importer.importPanelFile(input, title) : sandbox.importer.importPanel(input);

    const QList<PanelDefinition> panels = sandbox.store.panels();
    if (expected.contains("fails")) {
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().contains(expected.value("fails").toString())) << result.error().toStdString();
        EXPECT_EQ(panels, existing);
        // Pending saves must finish before the file is looked for, or a late write would go
        // unnoticed. The file is expected to be missing even when the case began with existing
        // panels.
        sandbox.store.waitForSaves();
        EXPECT_FALSE(QFile::exists(sandbox.panelsFile()));
        EXPECT_EQ(sandbox.store.selectedPanelID(), selectedBefore);
        return;
    }
    ASSERT_TRUE(result.ok()) << result.error().toStdString();
    // New panels are expected after the existing ones: with two existing and three now, mid(2) is
    // the one added.
    const QList<PanelDefinition> added = panels.mid(existing.size());
    EXPECT_EQ(panels.mid(0, existing.size()), existing);
    EXPECT_EQ(sandbox.storedPanels(), panels);
    QJsonArray addedJson;
    for (const PanelDefinition& panel : added)
        addedJson << jsonOf(panel);
    // Built after the import, as "<id>" stands for an id read from the result.
    const Matcher matcher(sandbox.panelImages(), added.isEmpty() ? QString() : added[0].id);
    // Comparing with an empty list makes a failure print each difference. A successful case must
    // state "added", since an undefined expectation does not equal an array.
    EXPECT_EQ(matcher.mismatches(expected.value("added"), addedJson, "added"), QStringList());

    if (expected.contains("selected")) {
        const QJsonValue selected = expected.value("selected");
        // A number is an index into the added panels, so 1 means the second one added; null means
        // the earlier selection stays.
        EXPECT_EQ(sandbox.store.selectedPanelID(),
                  selected.isNull() ? selectedBefore : std::optional(added.at(selected.toInt()).id));
    }
    if (!dropped && !added.isEmpty())
        EXPECT_EQ(result.panelID(), added[0].id);
    if (expected.contains("toast"))
        EXPECT_EQ(sandbox.toasts.currentToast()->message, expected.value("toast").toString());
    if (expected.contains("breadcrumb")) {
        // Guards the back() call below, which is undefined on an empty list.
        ASSERT_FALSE(sandbox.reporting.client.breadcrumbs().empty());
        EXPECT_EQ(sandbox.reporting.client.breadcrumbs().back().message, "Feature: " + expected.value("breadcrumb").toString());
    }
    const QJsonObject files = expected.value("files").toObject();
    for (auto file = files.begin(); file != files.end(); ++file) {
        // The key is a path under PanelImages and may contain "<id>"; the value names the file of
        // the case to compare with.
        const QByteArray written = ExchangeSandbox::readFile(sandbox.panelImages() + "/" + matcher.expanded(file.key()));
        EXPECT_EQ(written, ExchangeSandbox::readFile(folder + "/" + file.value().toString())) << file.key().toStdString();
    }
    for (const QJsonValue& made : expected.value("folders").toArray()) {
        const QString folder = sandbox.panelImages() + "/" + matcher.expanded(made.toString());
        EXPECT_TRUE(QDir(folder).exists()) << folder.toStdString();
    }
}

TEST(ImportFixtureTest, EveryCaseImportsOrFailsAsItSays)
{
    const QStringList cases = QDir(QStringLiteral(VANTREL_TEST_DATA)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Without a minimum, a wrong or empty data folder would run no cases and still pass.
    ASSERT_GE(cases.size(), 30);
    for (const QString& name : cases)
        runCase(name);
}

} // namespace
