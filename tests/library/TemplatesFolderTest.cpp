#include "library/TemplatesFolder.h"

#include "library/TemplateFileNames.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelDefinition.h"
#include "platform/paths/AppPaths.h"
#include "platform/workspace/RecordingWorkspace.h"

#include "KilledSave.h"
#include "QtPrinting.h"
#include "TempHome.h"
#include "WarningLog.h"
#include "Watchdog.h"

#include <QDir>
#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

PanelButton button(const QString& label, const std::optional<QString>& output)
{
    PanelButton made(QUuid::createUuid(), label, 10, 20, 80, 40);
    made.output = output;
    return made;
}

PanelDefinition panel(const QString& title, const QList<PanelButton>& buttons = {})
{
    PanelDefinition made;
    made.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    made.title = title;
    made.buttons = buttons;
    return made;
}

class TemplatesFolderTest : public ::testing::Test {
protected:
    QString folder() const { return *TemplatesFolder::templatesDirectory(); }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QFile file(QDir(folder()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QStringList titles() const
    {
        QStringList read;
        for (const PanelDefinition& loaded : TemplatesFolder::loadTemplatePanels())
            read.append(loaded.title);
        read.sort();
        return read;
    }

    TempHome home;
};

} // namespace

TEST(TemplateFileNameTest, ReplacesEachOfTheTenCharactersAndControlCharactersAndNothingElse)
{
    const struct {
        QString title;
        QString name;
    } cases[] = {
        {"Exam: Knee/Hip", "Exam- Knee-Hip.vtp"},
        {"a//b", "a--b.vtp"},
        {R"(:/\?%*|"<>)", "----------.vtp"},
        {"", ".vtp"},
        {"..", "...vtp"},
        {"  spaced  ", "  spaced  .vtp"},
        {"Über · ok", "Über · ok.vtp"},
        // A U+0000 would end the name where it stands, without its ".vtp".
        {QStringLiteral("nul") + QChar(0) + "x", "nul-x.vtp"},
        {QString::fromUtf16(u"\t\n\r\u001F\u007F\u0080\u0085\u009F"), "--------.vtp"},
        {QString::fromUtf16(u"\u00A0\u2028\u200B"), QString::fromUtf16(u"\u00A0\u2028\u200B.vtp")},
        // At most 255 bytes in all, cut where a character ends: "診" takes three, "👍" four.
        {QString("a:").repeated(200), QString("a-").repeated(125) + "a.vtp"},
        {QString("診").repeated(100), QString("診").repeated(83) + ".vtp"},
        {QString("👍").repeated(100), QString("👍").repeated(62) + ".vtp"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplatesFolder::templateFileName(c.title), c.name) << c.title.toStdString();
}

// In order: each title takes the first name the run has not given, whatever letter case it was
// given in; a numbered name leaves room for its number within the 255 bytes.
TEST(TemplateFileNamesTest, ARunGivesEveryTitleANameOfItsOwn)
{
    const QString knees = QString("Knee ").repeated(100);
    const struct {
        QString title;
        QString name;
    } run[] = {
        {"Same", "Same.vtp"},
        {"Same", "Same 2.vtp"},
        {"SAME", "SAME 3.vtp"},
        {"Same 2", "Same 2 2.vtp"},
        {"Same", "Same 4.vtp"},
        {"a/b", "a-b.vtp"},
        {"a:b", "a-b 2.vtp"},
        {"a-b 2", "a-b 2 2.vtp"},
        {knees, knees.left(251) + ".vtp"},
        {knees, knees.left(249) + " 2.vtp"},
        {knees + "x", knees.left(249) + " 3.vtp"},
        {"", ".vtp"},
        {"", " 2.vtp"},
    };
    TemplateFileNames names;
    for (const auto& step : run)
        EXPECT_EQ(names.take(step.title), step.name) << step.title.left(20).toStdString();
}

TEST_F(TemplatesFolderTest, FolderIsTemplatesInTheVantrelFolderAndIsCreated)
{
    EXPECT_EQ(folder(), QDir(home.dataHome()).filePath("Vantrel/Templates"));
    EXPECT_TRUE(QDir(folder()).exists());
}

TEST_F(TemplatesFolderTest, SavedPanelReadsBackAndReplacesTheSameName)
{
    PanelDefinition interactive = panel("Exam: Knee/Hip", {button("A", "a")});
    interactive.kind = PanelKind::interactive;
    ASSERT_EQ(TemplatesFolder::saveTemplate(interactive), std::nullopt);
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Exam? Knee/Hip", {button("B", "b")})), std::nullopt);

    const QStringList files = QDir(folder()).entryList(QDir::Files);
    EXPECT_EQ(files, QStringList{"Exam- Knee-Hip.vtp"});
    const QList<PanelDefinition> loaded = TemplatesFolder::loadTemplatePanels();
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded[0].title, "Exam? Knee/Hip");
    EXPECT_EQ(loaded[0].buttons[0].label, "B");
}

TEST_F(TemplatesFolderTest, WrittenCompactWithImagesAsThePanelHoldsThem)
{
    PanelButton pictured = button("P", std::nullopt);
    pictured.setImagePath("/home/me/x.png");
    pictured.setImageData("aGk=");
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Pics", {pictured})), std::nullopt);
    QFile file(QDir(folder()).filePath("Pics.vtp"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_FALSE(text.contains('\n'));
    EXPECT_TRUE(text.contains("/home/me/x.png"));
    EXPECT_TRUE(text.contains("aGk="));
}

// A name holds at most 255 bytes: a long title is saved under the start that fits, inside the
// folder even when that start is all separators, and reads back whole.
TEST_F(TemplatesFolderTest, ALongTitleIsSavedInsideTheFolderUnderItsStart)
{
    const struct {
        QString title;
        QString file;
    } cases[] = {
        {QString("/:*?").repeated(125), QString(251, u'-') + ".vtp"},
        {QString("Knee ").repeated(1024 * 1024), QString("Knee ").repeated(50) + "K.vtp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.left(20).toStdString());
        ASSERT_EQ(TemplatesFolder::saveTemplate(panel(c.title)), std::nullopt);
        EXPECT_EQ(QDir(folder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList{c.file});
        EXPECT_EQ(QDir(home.dataHome()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"Vantrel"});
        EXPECT_EQ(titles(), QStringList{c.title});
        ASSERT_TRUE(QFile::remove(QDir(folder()).filePath(c.file)));
    }
}

// Template saves killed in earlier runs left their temporary files in the folder: hidden files
// that end in ".vtp", or in the start of a long name, and would be read as templates. The run's
// first use of the folder removes them before anything is read or written there. Every other file
// stays, also one with the mark that is named for no template.
TEST_F(TemplatesFolderTest, WhatKilledSavesLeftIsRemovedAtTheFirstUseAndNothingElse)
{
    // Made by hand: asking for the folder is its first use.
    const QDir templates(*AppPaths::applicationSupportDirectory() + "/Vantrel/Templates");
    ASSERT_TRUE(templates.mkpath("."));
    const QString longTitle = QString("Knee ").repeated(60);
    for (const QString& title : {QString("Killed"), QString("Kept"), longTitle}) {
        const QString file = templates.filePath(TemplatesFolder::templateFileName(title));
        ASSERT_TRUE(killSaveBeforeItTakesThePlace(file, JsonWriter::textOf(panel(title)).value()));
    }
    const QByteArray mine = JsonWriter::textOf(panel("Mine")).value();
    const QStringList others{"Kept.vtp", "Kept.vtp.bak", ".vantrel-unfinished-save.abcdefgh.notes.txt",
                             ".vantrel-unfinished-save.abcdefg.Kept.vtp", ".vantrel-unfinished-save.ABCDEFGH.Kept.vtp"};
    for (const QString& name : others) {
        QFile file(templates.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(mine);
    }
    ASSERT_TRUE(templates.mkdir(".vantrel-unfinished-save.abcdefgh.Folder.vtp"));
    const auto entries = [&templates] {
        QStringList names = templates.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        names.sort();
        return names;
    };
    ASSERT_EQ(entries().size(), others.size() + 4) << entries().join(' ').toStdString();

    EXPECT_EQ(titles(), QStringList(3, "Mine"));
    QStringList kept = others + QStringList{".vantrel-unfinished-save.abcdefgh.Folder.vtp"};
    kept.sort();
    EXPECT_EQ(entries(), kept);
}

TEST_F(TemplatesFolderTest, OnlyDecodableLowerCaseVtpFilesAreRead)
{
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Good")), std::nullopt);
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("")), std::nullopt);
    QFile::copy(QDir(folder()).filePath("Good.vtp"), QDir(folder()).filePath("Upper.VTP"));
    QFile::copy(QDir(folder()).filePath("Good.vtp"), QDir(folder()).filePath("Other.json"));
    writeFile("Broken.vtp", "{\"id\": ");
    writeFile("Array.vtp", "[]");
    writeFile("Text.vtp", "not json at all");
    QDir(folder()).mkdir("Folder.vtp");

    EXPECT_EQ(titles(), (QStringList{"", "Good"}));
}

// A FIFO waits for a writer when it is opened, /dev/zero never ends, and a huge file would be
// held whole: each is skipped unread and named on standard error, and the good one still comes.
TEST_F(TemplatesFolderTest, PipesDevicesAndOversizedFilesAreSkippedUnreadWithAMessage)
{
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Good")), std::nullopt);
    const QDir dir(folder());
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("Pipe.vtp")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("Pipe.vtp"), dir.filePath("Link to pipe.vtp")));
    ASSERT_TRUE(QFile::link("/dev/zero", dir.filePath("Zeroes.vtp")));
    QFile huge(dir.filePath("Huge.vtp"));
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(TemplatesFolder::maximumFileBytes + 1));
    huge.close();

    WarningLog warnings;
    QStringList read;
    {
        Watchdog guard("reading the Templates folder");
        read = titles();
    }
    EXPECT_EQ(read, QStringList{"Good"});
    const struct {
        const char* name;
        const char* reason;
    } skipped[] = {{"Pipe.vtp", "it is not a regular file"},
                   {"Link to pipe.vtp", "it is not a regular file"},
                   {"Zeroes.vtp", "it is not a regular file"},
                   {"Huge.vtp", "it is larger than 100 MB"}};
    for (const auto& file : skipped) {
        EXPECT_EQ(warnings.containing(QString("\u201C%1\u201D couldn\u2019t be read: %2.").arg(file.name, file.reason)).size(), 1)
            << file.name << ": " << warnings.messages().join('\n').toStdString();
    }
    EXPECT_EQ(warnings.messages().size(), 4);
}

TEST_F(TemplatesFolderTest, AFileInThePlaceOfTheFolderGivesNoTemplatesAndASaveError)
{
    const QString path = folder();
    ASSERT_TRUE(QDir(path).removeRecursively());
    QFile blocker(path);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_TRUE(TemplatesFolder::saveTemplate(panel("X")).has_value());
    EXPECT_TRUE(TemplatesFolder::loadTemplatePanels().isEmpty());
    EXPECT_TRUE(TemplatesFolder::templatesByCategory().isEmpty());
}

TEST_F(TemplatesFolderTest, RevealOpensTheFolderInTheFileManager)
{
    RecordingWorkspace workspace;
    TemplatesFolder::revealTemplatesFolder(workspace);
    EXPECT_EQ(workspace.openedUrls(), QList<QUrl>{QUrl::fromLocalFile(folder())});
}

TEST(TemplatesOfPanelTest, TemplatesTakeTrimmedOutputsOrLabelsAndTheButtonsFrame)
{
    PanelButton coloured = button("Note", "  text\n");
    coloured.colorHex = "#10B981";
    coloured.setFontSize(20);
    const QList<ButtonTemplate> made = TemplatesFolder::templatesOfPanel(panel(
        "Exam", {coloured, button("Note", std::nullopt), button(" Lab \n", " \t\n"), button("", "")}));
    ASSERT_EQ(made.size(), 4);
    const struct {
        QString label;
        QString output;
    } expected[] = {{"Note", "text"}, {"Note", "Note"}, {" Lab \n", "Lab"}, {"", ""}};
    for (qsizetype i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i].label, expected[i].label) << i;
        EXPECT_EQ(made[i].description, expected[i].label) << i;
        EXPECT_EQ(made[i].output, expected[i].output) << i;
        EXPECT_EQ(made[i].category, "Exam");
        EXPECT_EQ(made[i].width, 80);
        EXPECT_EQ(made[i].height, 40);
    }
    EXPECT_EQ(made[0].colorHex, QString("#10B981"));
    EXPECT_EQ(made[1].colorHex, std::nullopt);
    EXPECT_NE(made[0].id, made[1].id);
    EXPECT_NE(made[0].id, TemplatesFolder::templatesOfPanel(panel("Exam", {coloured}))[0].id);
}

TEST_F(TemplatesFolderTest, CategoriesAreTitlesAndASameTitleKeepsOneList)
{
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Empty")), std::nullopt);
    ASSERT_EQ(TemplatesFolder::saveTemplate(panel("Exam", {button("A", "a"), button("B", "b")})), std::nullopt);
    ASSERT_TRUE(QFile::copy(QDir(folder()).filePath("Exam.vtp"), QDir(folder()).filePath("Exam copy.vtp")));
    const QMap<QString, QList<ButtonTemplate>> categories = TemplatesFolder::templatesByCategory();
    EXPECT_EQ(categories.keys(), (QStringList{"Empty", "Exam"}));
    EXPECT_TRUE(categories["Empty"].isEmpty());
    ASSERT_EQ(categories["Exam"].size(), 2);
    EXPECT_EQ(categories["Exam"][0].label, "A");
    EXPECT_EQ(categories["Exam"][1].label, "B");
}
