#include "CanvasEndToEndTest.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QDate>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The inspector beside the panel in edit mode. Its Visual row shows the selected button's
// picture, which the panel's pictures make easy to find; the output editor lies below it.
class OutputEditorEndToEndTest : public CanvasEndToEndTest {
protected:
    // The white field of the output editor, found below the selected button's thumbnail.
    std::optional<QRect> outputEditor(const QRect& thumbnail, const QRect& inspector)
    {
        const QRect column(thumbnail.center().x() + 20, thumbnail.bottom() + 20, 40, 200);
        const std::optional<QRect> height = find("FFFFFF", column);
        if (!height)
            return std::nullopt;
        const QRect row(column.left(), height->center().y(), inspector.right() - column.left(), 1);
        const std::optional<QRect> width = find("FFFFFF", row);
        if (!width)
            return std::nullopt;
        return QRect(QPoint(width->left(), height->top()), QPoint(width->right(), height->bottom()));
    }

    // The outputs of the buttons in the panels file as it is now.
    QStringList storedOutputs()
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto panels = PanelListCodec::decode(file.readAll());
        QStringList outputs;
        if (panels.ok() && !panels.value().isEmpty()) {
            for (const PanelButton& button : panels.value().first().buttons)
                outputs << button.output.value_or(QString());
        }
        return outputs;
    }
};

} // namespace

TEST_F(OutputEditorEndToEndTest, AnOutputAppliedInTheInspectorIsWhatTheButtonTypesAfterEditing)
{
    flipEditSwitch();
    ASSERT_TRUE(waitUntil([&] { return !inspectorWindow().isEmpty(); }, 10000)) << "the inspector never showed";
    click(middleOf(insertingColor));
    const QRect inspector = windowArea(inspectorWindow());
    // The Output / Action box is low in the column, below the screen's edge: scroll down to it.
    session.run("xdotool", {"mousemove", QString::number(inspector.center().x()), QString::number(inspector.top() + 100),
                            "click", "--repeat", "30", "--delay", "20", "5"});
    std::optional<QRect> thumbnail;
    ASSERT_TRUE(waitUntil([&] { return bool(thumbnail = find(insertingColor, inspector)); }, 5000))
        << "the inspector does not show the selected button";
    const std::optional<QRect> editor = outputEditor(*thumbnail, inspector);
    ASSERT_TRUE(editor) << "no output editor below the thumbnail";

    click(editor->center());
    session.run("xdotool", {"key", "ctrl+a", "BackSpace"});
    session.run("xdotool", {"type", "--delay", "30", "Hello {{date:yyyy}}"});
    // "Apply" sits under the editor's right end.
    click(QPoint(editor->right() - 25, editor->bottom() + 16));
    EXPECT_TRUE(waitUntil([&] { return storedOutputs().contains("Hello {{date:yyyy}}"); }, 5000))
        << "Apply wrote nothing while edit mode was still on";

    // The first click may only close the toast that edit mode put over the switch.
    for (int attempt = 0; attempt < 3 && !inspectorWindow().isEmpty(); ++attempt) {
        flipEditSwitch();
        waitUntil([&] { return inspectorWindow().isEmpty(); }, 2000);
    }
    ASSERT_TRUE(inspectorWindow().isEmpty()) << "edit mode did not end";
    session.activate(terminal.window);
    click(middleOf(insertingColor));
    const QByteArray expected = "Hello " + QByteArray::number(QDate::currentDate().year());
    EXPECT_EQ(received(expected), expected);
}
