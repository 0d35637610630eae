#include "CanvasEndToEndTest.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <csignal>

namespace {

// The inspector beside the panel in edit mode. Its Visual row shows the selected button's
// picture, which the panel's pictures make easy to find; the Label field lies above it and the
// output editor below it.
class OutputEditorEndToEndTest : public CanvasEndToEndTest {
protected:
    // Edit mode on, the inserting button selected and the inspector scrolled down to the Output /
    // Action box, which is low in the column, below the screen's edge: the thumbnail of the
    // selected button there, or none.
    std::optional<QRect> showSelectedInInspector()
    {
        flipEditSwitch();
        if (!waitUntil([&] { return !inspectorWindow().isEmpty(); }, 10000))
            return std::nullopt;
        click(middleOf(insertingColor));
        const QRect inspector = windowArea(inspectorWindow());
        session.run("xdotool", {"mousemove", QString::number(inspector.center().x()),
                                QString::number(inspector.top() + 100), "click", "--repeat", "30", "--delay", "20", "5"});
        std::optional<QRect> thumbnail;
        waitUntil([&] { return bool(thumbnail = find(insertingColor, inspector)); }, 5000);
        return thumbnail;
    }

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

    // The Label row across the inspector, its height that of the white field found above the
    // selected button's thumbnail.
    std::optional<QRect> labelRow(const QRect& thumbnail, const QRect& inspector)
    {
        const std::optional<QRect> field = find("FFFFFF", QRect(thumbnail.center().x(), thumbnail.top() - 60, 1, 60));
        if (!field)
            return std::nullopt;
        return QRect(inspector.left(), field->top(), inspector.width(), field->height());
    }

    // Replaces the Label field's text by typing, without Return, and waits until the row shows
    // the field emptied and then the new text in it.
    bool typeLabel(const QRect& row, int fieldX, const QString& text)
    {
        const QByteArray ink = QGuiApplication::palette().color(QPalette::Text).name().mid(1).toUpper().toLatin1();
        const auto inkWidth = [&] { return find(ink.constData(), row).value_or(QRect()).width(); };
        const int shownBefore = inkWidth();
        click(QPoint(fieldX, row.center().y()));
        session.run("xdotool", {"key", "ctrl+a", "BackSpace"});
        int emptied = 0;
        if (!waitUntil([&] { return (emptied = inkWidth()) < shownBefore; }, 5000))
            return false;
        session.run("xdotool", {"type", "--delay", "30", text});
        return waitUntil([&] { return inkWidth() > emptied + 20; }, 5000);
    }

    // The buttons of the one panel in the panels file as it is now.
    QList<PanelButton> storedButtons()
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto panels = PanelListCodec::decode(file.readAll());
        return panels.ok() && !panels.value().isEmpty() ? panels.value().first().buttons : QList<PanelButton>();
    }

    QStringList storedOutputs()
    {
        QStringList outputs;
        for (const PanelButton& button : storedButtons())
            outputs << button.output.value_or(QString());
        return outputs;
    }

    QStringList storedLabels()
    {
        QStringList labels;
        for (const PanelButton& button : storedButtons())
            labels << button.label;
        return labels;
    }
};

} // namespace

TEST_F(OutputEditorEndToEndTest, AnOutputAppliedInTheInspectorIsWhatTheButtonTypesAfterEditing)
{
    const std::optional<QRect> thumbnail = showSelectedInInspector();
    ASSERT_TRUE(thumbnail) << "the inspector does not show the selected button";
    const std::optional<QRect> editor = outputEditor(*thumbnail, windowArea(inspectorWindow()));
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

// A label typed in the inspector and never confirmed (no Return, the field keeps the keyboard)
// is in the panels file once the program has ended, as a logout's TERM or Ctrl+Q ends it: the
// next start shows it.
TEST_F(OutputEditorEndToEndTest, ALabelTypedWithoutReturnIsKeptWhenTermOrControlQEndsTheProgram)
{
    for (const char* end : {"TERM", "ctrl+q"}) {
        SCOPED_TRACE(end);
        const QString typed = QStringLiteral("Typed before ") + end;
        const std::optional<QRect> thumbnail = showSelectedInInspector();
        ASSERT_TRUE(thumbnail) << "the inspector does not show the selected button";
        const std::optional<QRect> row = labelRow(*thumbnail, windowArea(inspectorWindow()));
        ASSERT_TRUE(row) << "no Label field above the thumbnail";
        ASSERT_TRUE(typeLabel(*row, thumbnail->center().x(), typed)) << "the typed label never showed";

        if (QByteArray(end) == "TERM")
            ::kill(pid_t(program->processId()), SIGTERM);
        else
            key(end);
        ASSERT_TRUE(program->waitForFinished(10000)) << "the program did not end";
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_TRUE(storedLabels().contains(typed)) << storedLabels().join(", ").toStdString();

        program = &session.start(QStringLiteral(VANTREL_PROGRAM), {});
        ASSERT_TRUE(waitUntil([&] { return bool(find(insertingColor)); }, 20000)) << "the program did not start again";
        session.activate(terminal.window);
    }
}
