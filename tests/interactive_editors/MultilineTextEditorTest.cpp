#include "interactive/editors/MultilineTextEditor.h"

#include "QtPrinting.h"

#include <QFont>
#include <QSignalSpy>
#include <QTest>
#include <QScrollBar>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

QFont bodyFont()
{
    QFont font;
    font.setPixelSize(13);
    return font;
}

TEST(MultilineTextEditorTest, ReportsEveryEditUntouchedAndTakesTheCallersTextBack)
{
    MultilineTextEditor field("Explanation", "  starts with blanks\n", 44, 120, bodyFont());
    field.show();
    EXPECT_EQ(field.text(), "  starts with blanks\n");

    QSignalSpy edits(&field, &MultilineTextEditor::textChanged);
    field.editor()->setFocus();
    field.editor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(field.editor(), " x");
    ASSERT_EQ(edits.size(), 2);
    EXPECT_EQ(edits.at(0).at(0).toString(), "  starts with blanks\n ");
    EXPECT_EQ(edits.at(1).at(0).toString(), "  starts with blanks\n x");

    field.setText("from the caller");
    EXPECT_EQ(field.text(), "from the caller");
}

TEST(MultilineTextEditorTest, ThePlaceholderStandsOnlyWhileTheTextHasNoCharacters)
{
    MultilineTextEditor field("Explanation", "", 44, 120, bodyFont());
    EXPECT_EQ(field.editor()->placeholderText(), "Explanation");
    EXPECT_TRUE(field.editor()->toPlainText().isEmpty());
    // The editor's own placeholder shows exactly while its document is empty; a blank or a
    // line break is text.
    for (const QString& text : {QString(" "), QString("\n")}) {
        field.setText(text);
        EXPECT_FALSE(field.editor()->document()->isEmpty()) << text.toStdString();
    }
    field.setText("");
    EXPECT_TRUE(field.editor()->document()->isEmpty());
}

TEST(MultilineTextEditorTest, GrowsWithItsTextBetweenTheLeastAndGreatestHeight)
{
    MultilineTextEditor field("Explanation", "", 44, 120, bodyFont());
    field.resize(300, field.sizeHint().height());
    field.show();
    const int empty = field.editor()->height();
    EXPECT_EQ(empty, 44);

    field.setText("one\ntwo\nthree\nfour");
    const int fourLines = field.editor()->height();
    EXPECT_GT(fourLines, empty);
    EXPECT_LE(fourLines, 120);

    field.setText(QString("line\n").repeated(40));
    EXPECT_EQ(field.editor()->height(), 120);
    EXPECT_GT(field.editor()->verticalScrollBar()->maximum(), 0);
}

} // namespace
