#include "OutputActionSectionFixture.h"

#include "inspector/ActionEditor.h"
#include "inspector/ActionTypeList.h"
#include "inspector/ActionTypeRow.h"
#include "inspector/CommandRow.h"
#include "inspector/InjectImageEditor.h"
#include "inspector/MiddleElidedLabel.h"
#include "inspector/MultiSelectionNotice.h"
#include "inspector/OpenFileEditor.h"
#include "inspector/OpenLinkEditor.h"
#include "inspector/TextOutputEditor.h"
#include "inspector/VisualPicker.h"
#include "inspector/VisualSegmentTile.h"
#include "model/images/ImageImport.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <sys/stat.h>

namespace {

class OutputActionSectionTest : public OutputActionSectionFixture {
protected:
    ActionEditor* editor() const { return section->actionEditor(); }
    VisualPicker* picker() const { return section->visualPicker(); }
    TextOutputEditor* textEditor() const { return editor()->textEditor(); }
    QPushButton* apply() const { return textEditor()->applyButton(); }

    // A small picture outside the program's folders, as the user would pick it.
    QString pictureOutside(const QString& name) const
    {
        const QString path = QDir(sandbox.home.path()).filePath(name);
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        EXPECT_TRUE(picture.save(path));
        return path;
    }
    qsizetype undoSteps() const { return store.undoStack().size(); }
};

TEST_F(OutputActionSectionTest, TheLayoutFollowsHowManyButtonsAreSelected)
{
    const struct {
        QSet<QUuid> selection;
        bool fieldEnabled;
        QString notice;
    } cases[] = {
        {{}, false, ""},
        {{id(1)}, true, ""},
        {{id(0), id(1)}, false,
         "2 buttons selected \u2014 label, output and action editing unavailable. Use colour and size controls below."},
        {{id(0), id(1), id(2), id(3), id(4)}, false,
         "5 buttons selected \u2014 label, output and action editing unavailable. Use colour and size controls below."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selection.size());
        store.setSelection(c.selection);
        EXPECT_EQ(labelField()->isEnabled(), c.fieldEnabled);
        EXPECT_EQ(section->notice()->isVisible(), !c.notice.isEmpty());
        EXPECT_EQ(picker()->isVisible(), c.notice.isEmpty());
        EXPECT_EQ(editor()->isVisible(), c.notice.isEmpty());
        if (!c.notice.isEmpty()) {
            EXPECT_EQ(section->notice()->text(), c.notice);
        }
    }
    store.setSelection({id(1)});
    EXPECT_EQ(labelField()->text(), "B");

    store.setSelection({});
    EXPECT_EQ(labelField()->text(), "");
    EXPECT_FALSE(editor()->typeList()->isEnabled());
    EXPECT_FALSE(linkField()->isEnabled());
    QTest::mouseClick(picker()->imageTile(), Qt::LeftButton);
    EXPECT_TRUE(picker()->chooseButton()->isVisible());
    EXPECT_FALSE(picker()->chooseButton()->isEnabled());
}

TEST_F(OutputActionSectionTest, TheVisualPickerStandsOnImageExactlyWhenTheButtonHasAPicture)
{
    setImagePath(1, QString());
    setImagePath(2, QStringLiteral("/pictures/a very long name of a scan.png"));
    const struct {
        int index;
        bool image;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    for (const auto& c : cases) {
        store.setSelection({id(c.index)});
        EXPECT_EQ(picker()->useImageVisual(), c.image) << c.index;
        EXPECT_EQ(picker()->imageTile()->isSelected(), c.image);
        EXPECT_EQ(picker()->labelTile()->isSelected(), !c.image);
        EXPECT_EQ(picker()->imageRow()->isVisible(), c.image);
    }
    EXPECT_EQ(picker()->imageName()->fullText(), "a very long name of a scan.png");

    // The Image tile alone changes nothing but the picker.
    store.setSelection({id(0)});
    QTest::mouseClick(picker()->imageTile(), Qt::LeftButton);
    EXPECT_TRUE(picker()->chooseButton()->isVisible());
    EXPECT_TRUE(picker()->chooseButton()->isEnabled());
    EXPECT_EQ(working(0), button(0));
    EXPECT_EQ(undoSteps(), 0);
}

TEST_F(OutputActionSectionTest, PictureChangesAreOneUndoStepEachAndKeepOrSetTheOutputAsTheyShould)
{
    const QString picked = pictureOutside("scan.png");
    setImagePath(0, QStringLiteral("/old.png"));
    setOutput(0, QStringLiteral("{{image:/old.png}}"));
    store.setSelection({id(0)});

    // The Label tile drops the picture but the button goes on pasting it.
    QTest::mouseClick(picker()->labelTile(), Qt::LeftButton);
    EXPECT_EQ(working(0).imagePath(), std::nullopt);
    EXPECT_EQ(working(0).output, "{{image:/old.png}}");
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(store.panels()[0].buttons[0].imagePath(), std::nullopt);

    // A picked picture is copied into the program's folder; with Inject Image chosen it is
    // also what the button pastes.
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::injectImage);
    QTest::mouseClick(picker()->imageTile(), Qt::LeftButton);
    dialogs.chooseNext(picked);
    QTest::mouseClick(picker()->chooseButton(), Qt::LeftButton);
    ASSERT_TRUE(working(0).imagePath());
    const QString imported = *working(0).imagePath();
    EXPECT_TRUE(imported.startsWith(*importedImagesDirectory())) << imported.toStdString();
    EXPECT_TRUE(imported.endsWith("-scan.png"));
    EXPECT_EQ(working(0).output, "{{image:" + imported + "}}");
    EXPECT_EQ(undoSteps(), 2);
    EXPECT_EQ(dialogs.requests().last().title, "Choose Button Image");
    EXPECT_EQ(dialogs.requests().last().acceptLabel, "Select");
    EXPECT_EQ(dialogs.requests().last().nameFilters, QStringList{imageFileNameFilter()});

    // With another type only the picture changes; a picture already imported keeps its path.
    editor()->selectActionType(ButtonActionType::text);
    dialogs.chooseNext(imported);
    picker()->chooseButtonImage();
    EXPECT_EQ(working(0).imagePath(), imported);
    EXPECT_EQ(working(0).output, "{{image:" + imported + "}}");
    EXPECT_EQ(QDir(*importedImagesDirectory()).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(undoSteps(), 3);

    // Cancelling changes nothing at all.
    picker()->chooseButtonImage();
    EXPECT_EQ(working(0).imagePath(), imported);
    EXPECT_EQ(undoSteps(), 3);
    EXPECT_TRUE(picker()->useImageVisual());

    QTest::mouseClick(picker()->imageRow()->findChild<QToolButton*>(), Qt::LeftButton);
    EXPECT_EQ(working(0).imagePath(), std::nullopt);
    EXPECT_FALSE(picker()->useImageVisual());
    EXPECT_EQ(undoSteps(), 4);
}

TEST_F(OutputActionSectionTest, InjectImageWritesPictureAndOutputTogetherAndClearsOnlyItsOwnOutput)
{
    const QString picked = pictureOutside("logo.png");
    setOutput(1, QStringLiteral("typed text"));
    setImagePath(1, QStringLiteral("/shown.png"));
    InjectImageEditor* inject = editor()->injectImageEditor();

    store.setSelection({id(0)});
    editor()->selectActionType(ButtonActionType::injectImage);
    // Choosing the type turns the picker to Image and writes nothing.
    EXPECT_TRUE(picker()->useImageVisual());
    EXPECT_EQ(working(0), button(0));
    EXPECT_EQ(inject->chooseButton()->text(), "Choose Image\u2026");
    EXPECT_FALSE(inject->imageRow()->isVisible());

    dialogs.chooseNext(picked);
    QTest::mouseClick(inject->chooseButton(), Qt::LeftButton);
    const QString imported = working(0).imagePath().value_or(QString());
    EXPECT_NE(imported, picked);
    EXPECT_EQ(working(0).output, "{{image:" + imported + "}}");
    EXPECT_EQ(undoSteps(), 1);
    EXPECT_EQ(dialogs.requests().last().title, "Choose Image to Inject");
    EXPECT_TRUE(inject->imageRow()->isVisible());
    EXPECT_EQ(inject->imageName()->fullText(), QFileInfo(imported).fileName());
    EXPECT_EQ(inject->chooseButton()->text(), "Change Image\u2026");

    inject->clearInjectImage();
    EXPECT_EQ(working(0).imagePath(), std::nullopt);
    EXPECT_EQ(working(0).output, std::nullopt);
    EXPECT_EQ(undoSteps(), 2);

    // The row shows the button's picture, whatever its output holds; clearing keeps an output
    // that pastes nothing.
    store.setSelection({id(1)});
    editor()->selectActionType(ButtonActionType::injectImage);
    EXPECT_EQ(inject->imageName()->fullText(), "shown.png");
    inject->clearInjectImage();
    EXPECT_EQ(working(1).imagePath(), std::nullopt);
    EXPECT_EQ(working(1).output, "typed text");
}

TEST_F(OutputActionSectionTest, TheTypeIsDerivedOnSelectionAndChoosingOneWritesNothing)
{
    setOutput(1, QStringLiteral("{{file:/docs/a.pdf}}"));
    store.setSelection({id(0)});
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::text);
    EXPECT_TRUE(editor()->typeList()->row(ButtonActionType::text)->isSelected());

    QTest::mouseClick(editor()->typeList()->row(ButtonActionType::openFile), Qt::LeftButton);
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::openFile);
    EXPECT_TRUE(editor()->openFileEditor()->isVisible());
    EXPECT_FALSE(textEditor()->isVisible());
    editor()->openFileEditor()->chooseFileToOpen();
    EXPECT_EQ(working(0), button(0));
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::openFile);

    // A type no write followed is forgotten at the next selection change.
    store.setSelection({id(1)});
    store.setSelection({id(0)});
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::text);
    store.setSelection({id(1)});
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::openFile);
    EXPECT_EQ(store.undoStack().size(), 0);
}

TEST_F(OutputActionSectionTest, ApplyIsOfferedWhileTheTextDiffersAndAnEmptyTextRemovesTheOutput)
{
    setOutput(1, QStringLiteral("stored"));
    store.setSelection({id(0)});
    EXPECT_EQ(outputEditor()->toPlainText(), "");
    EXPECT_EQ(outputEditor()->placeholderText(), "What this button types/sends");
    EXPECT_FALSE(apply()->isEnabled());

    focus(outputEditor());
    QTest::keyClicks(outputEditor(), QStringLiteral("Hi"));
    EXPECT_TRUE(apply()->isEnabled());
    EXPECT_EQ(working(0).output, std::nullopt);
    QTest::mouseClick(apply(), Qt::LeftButton);
    EXPECT_EQ(working(0).output, "Hi");
    EXPECT_FALSE(apply()->isEnabled());
    EXPECT_FALSE(outputEditor()->hasFocus());

    store.setSelection({id(1)});
    EXPECT_FALSE(apply()->isEnabled());
    focus(outputEditor());
    retype(outputEditor(), QString());
    EXPECT_TRUE(apply()->isEnabled());
    textEditor()->applyOutput();
    EXPECT_EQ(working(1).output, std::nullopt);
    EXPECT_EQ(store.undoStack().size(), 0);
}

TEST_F(OutputActionSectionTest, TheCountShowsFromTwentyOneCharactersAsTheReaderSeesThem)
{
    const struct {
        QString text;
        QString count;
    } cases[] = {
        {QString(20, u'x'), ""},
        {QString(21, u'x'), "21 chars"},
        // A letter with its combining accent is one character; so is a flag.
        {QStringLiteral("e\u0301").repeated(21), "21 chars"},
        {QStringLiteral("e\u0301").repeated(20), ""},
        {QStringLiteral("\U0001F1E9\U0001F1EA").repeated(21), "21 chars"},
        {QString(100000, u'y'), "100000 chars"},
    };
    store.setSelection({id(0)});
    for (const auto& c : cases) {
        outputEditor()->setPlainText(c.text);
        EXPECT_EQ(textEditor()->countLabel()->isVisible(), !c.count.isEmpty()) << c.text.size();
        if (!c.count.isEmpty()) {
            EXPECT_EQ(textEditor()->countLabel()->text(), c.count);
        }
    }
}

TEST_F(OutputActionSectionTest, AVeryLongOutputLoadsWhole)
{
    const QString longOutput = QString(99999, u'z') + QStringLiteral("\n");
    setOutput(1, longOutput);
    store.setSelection({id(1)});
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::text);
    EXPECT_EQ(outputEditor()->toPlainText(), longOutput);
    EXPECT_FALSE(apply()->isEnabled());
    focus(outputEditor());
    outputEditor()->clearFocus();
    EXPECT_EQ(working(1).output, longOutput);
}

TEST_F(OutputActionSectionTest, TheFileRowShowsTheCommandsPathAndItsSymbol)
{
    OpenFileEditor* file = editor()->openFileEditor();
    setOutput(1, QStringLiteral("\n  {{file:/docs/Befund Müller 2026.PDF}}\t\n"));
    store.setSelection({id(1)});
    EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::openFile);
    EXPECT_TRUE(file->fileRow()->isVisible());
    EXPECT_EQ(file->fileRow()->textLabel()->fullText(), "Befund Müller 2026.PDF");
    EXPECT_EQ(file->fileRow()->symbol(), "doc.richtext");
    EXPECT_EQ(file->chooseButton()->text(), "Change File\u2026");

    dialogs.chooseNext(QStringLiteral("/home/you/Über uns/notes.txt"));
    QTest::mouseClick(file->chooseButton(), Qt::LeftButton);
    EXPECT_EQ(working(1).output, "{{file:/home/you/Über uns/notes.txt}}");
    EXPECT_EQ(working(1).imagePath(), std::nullopt);
    EXPECT_EQ(file->fileRow()->symbol(), "doc.plaintext");
    EXPECT_EQ(dialogs.requests().last().title, "Choose File to Open");
    EXPECT_TRUE(dialogs.requests().last().nameFilters.isEmpty());

    QTest::mouseClick(file->fileRow()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(working(1).output, std::nullopt);
    EXPECT_FALSE(file->fileRow()->isVisible());
    EXPECT_EQ(file->chooseButton()->text(), "Choose File\u2026");
    EXPECT_EQ(store.undoStack().size(), 0);
}

TEST_F(OutputActionSectionTest, TheLinkFieldWritesEveryEditTrimmedAndShowsWhatIsStored)
{
    OpenLinkEditor* link = editor()->openLinkEditor();
    store.setSelection({id(0)});
    editor()->selectActionType(ButtonActionType::openLink);
    EXPECT_FALSE(link->linkRow()->isVisible());
    focus(linkField());

    QTest::keyClicks(linkField(), QStringLiteral(" ex"));
    EXPECT_EQ(working(0).output, "{{url:ex}}");
    EXPECT_EQ(linkField()->text(), "ex");
    QTest::keyClicks(linkField(), QStringLiteral("ample.org "));
    EXPECT_EQ(working(0).output, "{{url:example.org}}");
    EXPECT_EQ(linkField()->text(), "example.org");
    EXPECT_TRUE(link->linkRow()->isVisible());
    EXPECT_EQ(link->linkRow()->textLabel()->fullText(), "example.org");

    retype(linkField(), QString());
    EXPECT_EQ(working(0).output, std::nullopt);

    // Nothing checks the link; no scheme is added.
    linkField()->setText(QString());
    QTest::keyClicks(linkField(), QStringLiteral("notaurl"));
    EXPECT_EQ(working(0).output, "{{url:notaurl}}");
    QTest::mouseClick(link->linkRow()->clearButton(), Qt::LeftButton);
    EXPECT_EQ(working(0).output, std::nullopt);
    EXPECT_EQ(linkField()->text(), "");
    EXPECT_EQ(store.undoStack().size(), 0);
}

TEST_F(OutputActionSectionTest, PicturePathsThatAreNoPictureKeepTheirRowWithTheWarning)
{
    const QString folder = QDir(sandbox.home.path()).filePath("a folder.png");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pipe = QDir(sandbox.home.path()).filePath("pipe.png");
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    for (const QString& path : {folder, pipe, QStringLiteral("/missing/gone.png")}) {
        setImagePath(0, path);
        setOutput(0, "{{image:" + path + "}}");
        store.setSelection({});
        store.setSelection({id(0)});
        EXPECT_TRUE(picker()->imageRow()->isVisible()) << path.toStdString();
        EXPECT_EQ(picker()->imageName()->fullText(), QFileInfo(path).fileName());
        EXPECT_EQ(editor()->selectedActionType(), ButtonActionType::injectImage);
        EXPECT_TRUE(editor()->injectImageEditor()->imageRow()->isVisible());
    }
    // A folder or a pipe picked in the dialog is stored by its own path, never opened.
    dialogs.chooseNext(pipe);
    editor()->injectImageEditor()->chooseInjectImage();
    EXPECT_EQ(working(0).imagePath(), pipe);
}

} // namespace
