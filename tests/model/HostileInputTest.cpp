/*
 * Feeds the panel list decoder and the JSON writer extreme or malformed data and checks the exact
 * outcome. Decoding either succeeds or yields an error whose text names the path to the offending
 * value, such as a panel index and key. Syntax errors carry a byte offset instead. Writing is held
 * to the same form of error when a number has no JSON spelling.
 */
#include "model/document/JsonWriter.h"
#include "model/document/PanelListCodec.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Folds both outcomes into one string so that a table can compare them. The angle brackets keep
// "<read>" distinct from the error texts, which begin with "panels".
QString decodeError(const QByteArray& bytes)
{
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bytes);
    return panels.ok() ? QStringLiteral("<read>") : panels.error().description();
}

TEST(HostileInputTest, TextThatIsNoPanelListGivesAnError)
{
    // Byte offsets count from zero: 1e400 fills bytes 39 to 43, and the error points at 44, just
    // behind it. With "kind" given twice, the later value 7 is the one checked. The last row
    // passes its length of 13 because the array would otherwise end at the zero byte; that id is
    // accepted, and the missing title is reported.
    const struct {
        QByteArray bytes;
        const char* expected;
    } cases[] = {
        {"", "panels: not valid JSON (illegal value at byte 0)"},
        {"\"[]\"", "panels: not valid JSON (illegal value at byte 1)"},
        {"[NaN]", "panels: not valid JSON (illegal number at byte 1)"},
        {"[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[{\"x\":1e400}]}]", "panels: not valid JSON (illegal number at byte 44)"},
        {"[1]", "panels[0]: expected an object, found a number"},
        {"[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[],\"kind\":\"standard\",\"kind\":7}]",
         "panels[0].kind: expected a string, found a number"},
        {QByteArray("[{\"id\":\"A\0\"}]", 13), "panels[0].title: missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeError(c.bytes), QString::fromUtf8(c.expected)) << c.bytes.toStdString();
}

TEST(HostileInputTest, DeepNestingIsRefusedBeforeAnyPanelIsRead)
{
    // Only the start of the message is compared, which leaves the reported byte offset open.
    const QByteArray deep = QByteArray(100000, '[') + QByteArray(100000, ']');
    EXPECT_TRUE(decodeError(deep).startsWith(QStringLiteral("panels: not valid JSON (too deeply nested")));

    // Nesting the parser takes, inside a key no panel reads, is ignored.
    const QByteArray nestedUnknown = "[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[],\"extra\":" + QByteArray(500, '[')
                                   + QByteArray(500, ']') + "}]";
    EXPECT_EQ(decodeError(nestedUnknown), QStringLiteral("<read>"));
}

TEST(HostileInputTest, AHugeTitleReadsWhole)
{
    // The title is plain ASCII, so its count of bytes equals the count of characters in the
    // decoded string.
    const QByteArray title(50 * 1024 * 1024, 'x');
    const JsonResult<QList<PanelDefinition>> panels =
        PanelListCodec::decode("[{\"id\":\"A\",\"title\":\"" + title + "\",\"buttons\":[]}]");
    ASSERT_TRUE(panels.ok());
    EXPECT_EQ(panels.value()[0].title.size(), title.size());
}

TEST(HostileInputTest, NumbersBeyondTheirTypeFailOrReadAsTheNearestDouble)
{
    // A position is a double, so thirty digits are rounded rather than refused, and the tiniest
    // positive double is accepted as a width.
    const QByteArray bigPosition = "[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[{\"id\":\"1B4E28BA-2FA1-11D2-883F-0016D3CCA427\","
                                   "\"label\":\"L\",\"x\":123456789012345678901234567890,\"y\":-1e308,\"width\":5e-324,\"height\":0}]}]";
    const JsonResult<QList<PanelDefinition>> panels = PanelListCodec::decode(bigPosition);
    ASSERT_TRUE(panels.ok()) << panels.error().description().toStdString();
    EXPECT_DOUBLE_EQ(panels.value()[0].buttons[0].x, 1.2345678901234568e29);
    EXPECT_EQ(panels.value()[0].buttons[0].y, -1e308);

    // The threshold is 2^64, one more than even an unsigned 64-bit integer holds. A whole-number
    // field must refuse it instead of rounding or wrapping.
    const QByteArray bigCount = "[{\"id\":\"A\",\"title\":\"T\",\"buttons\":[],\"questionnaireSpec\":{\"items\":[],"
                                "\"criticalFailThreshold\":18446744073709551616,\"totalFailThreshold\":0}}]";
    EXPECT_EQ(decodeError(bigCount),
              QStringLiteral("panels[0].questionnaireSpec.criticalFailThreshold: expected a whole number in the 64-bit range"));
}

TEST(HostileInputTest, ANumberThatIsNotFiniteFailsTheWriteWithItsPath)
{
    PanelDefinition panel;
    panel.id = QStringLiteral("A");
    // Two buttons, with only the second one bad, show that the index in the path is really
    // counted: it must be 1.
    panel.buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("L"), 0, 0, 60, 30));
    panel.buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("L"), 0, 0, 60, 30));
    panel.buttons[1].setFontSize(std::numeric_limits<double>::infinity());
    const JsonResult<QByteArray> written = PanelListCodec::encode({panel});
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.error().description(), QStringLiteral("panels[0].buttons[1].fontSize: not a finite number"));

    // The infinite font size has to go first, or the write could stop there again and never reach
    // the threshold.
    panel.buttons[1].setFontSize(std::nullopt);
    panel.interactiveSpec = InteractivePanelSpec{};
    NumericThreshold threshold;
    threshold.value = std::numeric_limits<double>::quiet_NaN();
    panel.interactiveSpec->totalThresholds = {threshold};
    // Here a single panel is written without its list, so the path starts at the panel's own key,
    // with no "panels[0]" in front.
    const JsonResult<QByteArray> withNaN = JsonWriter::textOf(panel);
    ASSERT_FALSE(withNaN.ok());
    EXPECT_EQ(withNaN.error().description(), QStringLiteral("interactiveSpec.totalThresholds[0].value: not a finite number"));
}

} // namespace
