/*
 * Runs every fixture file of the listed document types as a test of its own. The fixture's type
 * picks a check from a table, and that check reads the input and compares the error or the written
 * form with what the file describes. Most types share one generic check; buttons add their
 * colours, and panel lists go through their codec as bytes.
 */
#include "DocumentFixture.h"

#include "model/document/ButtonTemplate.h"
#include "model/document/HexColor.h"
#include "model/document/InteractiveFinding.h"
#include "model/document/InteractiveFindingInput.h"
#include "model/document/InteractivePanelSpec.h"
#include "model/document/JsonNode.h"
#include "model/document/PanelDefinition.h"
#include "model/document/PanelItem.h"
#include "model/document/PanelListCodec.h"
#include "model/document/QuestionnaireSpec.h"

#include <QJsonArray>

#include <functional>
#include <map>

namespace {

// T needs a static fromJson() that returns JsonResult<T>; its equality is compared only if it has
// one.
template <typename T>
void checkType(const DocumentFixture& fixture)
{
    expectFixtureOutcome(fixture, T::fromJson(fixture.input()));
}

// Buttons also say which colours they are drawn in, as "#RRGGBBAA".
void checkButton(const DocumentFixture& fixture)
{
    const JsonResult<PanelButton> button = PanelButton::fromJson(fixture.input());
    expectFixtureOutcome(fixture, button);
    // The outcome is already checked, so a button that failed to read, or a fixture that names no
    // colours, ends here.
    if (!button.ok() || !fixture.document.contains(QStringLiteral("backgroundColor")))
        return;
    EXPECT_EQ(HexColor::pickedColorHexString(button.value().cachedBackgroundColor(), true),
              fixture.document.value(QStringLiteral("backgroundColor")).toString());
    EXPECT_EQ(HexColor::pickedColorHexString(button.value().cachedTextColor(), true),
              fixture.document.value(QStringLiteral("textColor")).toString());
}

// A list is read from bytes: the fixture's JSON, or its raw text.
void checkPanelList(const DocumentFixture& fixture)
{
    const QJsonValue input = fixture.input();
    // Raw text allows input that a JSON value inside the fixture couldn't hold, such as malformed
    // JSON. Otherwise the input is turned back into bytes, with an array and an object each
    // needing their own document.
    const QByteArray bytes = fixture.document.contains(QStringLiteral("inputText"))
                               ? fixture.document.value(QStringLiteral("inputText")).toString().toUtf8()
                               : (input.isArray() ? QJsonDocument(input.toArray()) : QJsonDocument(input.toObject())).toJson();
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    if (fixture.expectsError()) {
        ASSERT_FALSE(panels.ok());
        EXPECT_EQ(panels.error().description(), fixture.expectedError());
        return;
    }
    ASSERT_TRUE(panels.ok()) << panels.error().description().toStdString();
    const JsonResult<QByteArray> written = PanelListCodec::encode(panels.value());
    ASSERT_TRUE(written.ok());
    // Parsed values are compared, so spacing and key order in the written bytes don't count.
    EXPECT_EQ(QJsonValue(QJsonDocument::fromJson(written.value()).array()), fixture.expectedOutput());
}

const std::map<QString, std::function<void(const DocumentFixture&)>>& checks()
{
    // Built on the first call. The keys have to match the fixture folder names, because a
    // fixture's type is the name of its folder.
    static const std::map<QString, std::function<void(const DocumentFixture&)>> byType = {
        {QStringLiteral("PanelButton"), checkButton},
        {QStringLiteral("ButtonTemplate"), checkType<ButtonTemplate>},
        {QStringLiteral("PanelDefinition"), checkType<PanelDefinition>},
        {QStringLiteral("QuestionnaireSpec"), checkType<QuestionnaireSpec>},
        {QStringLiteral("InteractiveFindingInput"), checkType<InteractiveFindingInput>},
        {QStringLiteral("InteractiveFinding"), checkType<InteractiveFinding>},
        {QStringLiteral("PanelItem"), checkType<PanelItem>},
        {QStringLiteral("InteractivePanelSpec"), checkType<InteractivePanelSpec>},
        {QStringLiteral("PanelList"), checkPanelList},
    };
    return byType;
}

class DocumentFixtureTest : public testing::TestWithParam<DocumentFixture> {};

TEST_P(DocumentFixtureTest, GivesTheOutcomeItDescribes)
{
    const DocumentFixture& fixture = GetParam();
    // A file that is missing, unreadable or not valid JSON arrives as an empty object and would
    // otherwise be checked as if it had no input.
    ASSERT_FALSE(fixture.document.isEmpty()) << "unreadable fixture";
    // at() throws for a type without an entry instead of passing it silently.
    checks().at(fixture.type)(fixture);
}

// One name serves as the suite prefix and, through #type, as the folder to list, so a new file in
// a folder becomes a test without new code. A new type needs a folder, an entry in checks() and a
// line below.
#define VANTREL_FIXTURES_OF(type)                                                                                      \
    INSTANTIATE_TEST_SUITE_P(type, DocumentFixtureTest, testing::ValuesIn(documentFixtures(QStringLiteral(#type))),    \
                             documentFixtureName)

VANTREL_FIXTURES_OF(PanelButton);
VANTREL_FIXTURES_OF(ButtonTemplate);
VANTREL_FIXTURES_OF(PanelDefinition);
VANTREL_FIXTURES_OF(QuestionnaireSpec);
VANTREL_FIXTURES_OF(InteractiveFindingInput);
VANTREL_FIXTURES_OF(InteractiveFinding);
VANTREL_FIXTURES_OF(PanelItem);
VANTREL_FIXTURES_OF(InteractivePanelSpec);
VANTREL_FIXTURES_OF(PanelList);

} // namespace
