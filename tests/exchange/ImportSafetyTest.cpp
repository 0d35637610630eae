/*
 * Builds awkward packages and files in a sandbox, passes them to the importer and checks what is
 * left on disk and in the store. Refusals go through one helper that tries both importer entries
 * and expects an empty store and no panels file, so it has to run before a test's first successful
 * import. Tests that end in success read the new panel's id from the store to find its image
 * folder.
 */
#include "ExchangeSandbox.h"

#include "exchange/ImportFiles.h"
#include "model/document/JsonWriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <sys/stat.h>

#include <gtest/gtest.h>

// A file importer is an attack surface: whatever a file holds, nothing is written outside
// "PanelImages/<id>", nothing hangs, and the store and panels file change only when the
// whole import succeeds.

namespace {

class ImportSafetyTest : public ::testing::Test {
protected:
    // Writes just panel.json, whose one button names images/a.png; the test adds the images it
    // wants. Using a name again writes into the same folder.
    QString package(const QString& name, const QString& id) const
    {
        sandbox.writeFile(name + "/panel.json",
                          JsonWriter::textOf(panelWithButtonImage(id, QStringLiteral("images/a.png"))).value());
        return sandbox.home.filePath(name);
    }
    // Growing a file with resize() writes no data, so on file systems with sparse files even 500
    // MB takes next to no disk space or time.
    void makeSparse(const QString& path, qint64 size) const
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(size));
    }
    // Both entries refuse the file with `message`, quickly, and change nothing.
    void expectRefused(const QString& path, const QString& message)
    {
        QElapsedTimer timer;
        timer.start();
        // Both imports run while the list is being built, before the first check, so the timer
        // covers the two together.
        for (const ImportResult& result : {importer.importPanel(path), importer.importPanelFile(path, std::nullopt)}) {
            ASSERT_FALSE(result.ok()) << path.toStdString();
            EXPECT_TRUE(result.error().contains(message)) << result.error().toStdString();
        }
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_TRUE(sandbox.store.panels().isEmpty());
        // A save still under way could create the file after the check, so it is waited for first.
        sandbox.store.waitForSaves();
        EXPECT_FALSE(QFile::exists(sandbox.panelsFile()));
    }
    ExchangeSandbox sandbox;
    // Refers to a member of the sandbox, so it must be declared after it.
    PanelImporter& importer = sandbox.importer;
};

TEST_F(ImportSafetyTest, PackageLinksAndOddEntriesAreNeverCopied)
{
    const QString secret = sandbox.writeFile("secret.txt", "private");
    sandbox.writeFile("Documents/private.png", "private");
    const QString path = package("Links.vtppkg", "links");
    sandbox.writeFile("Links.vtppkg/images/a.png", "picture");
    // A line break in a file or folder name is among the oddities to be skipped; the folder's
    // picture is skipped with it.
    sandbox.writeFile("Links.vtppkg/images/bad\nname.png", "odd");
    sandbox.writeFile("Links.vtppkg/images/bad\nfolder/odd.png", "odd");
    sandbox.writeFile("Links.vtppkg/images/nested/deep.png", "deep");
    QFile::link(secret, path + "/images/linked.png");
    QFile::link(secret, path + "/images/nested/linked.png");
    QFile::link(sandbox.home.filePath("Documents"), path + "/images/nested/documents");
    ::mkfifo(QFile::encodeName(path + "/images/pipe.png").constData(), 0600);

    // Links, pipes and odd names inside the images folder do not fail the import: they are left
    // out while the ordinary pictures are copied.
    ASSERT_TRUE(importer.importPanel(path).ok());
    const QString folder = sandbox.panelImages() + "/" + sandbox.store.panels()[0].id;
    EXPECT_EQ(ExchangeSandbox::entries(folder), QStringList({"a.png", "nested"}));
    EXPECT_EQ(ExchangeSandbox::entries(folder + "/nested"), QStringList{"deep.png"});
    // The package's relative "images/a.png" has become the full path of the copy, so the panel no
    // longer depends on the package.
    EXPECT_EQ(sandbox.store.panels()[0].buttons[0].imagePath(), folder + "/a.png");
}

TEST_F(ImportSafetyTest, AnImagesFolderThatIsALinkIsRefused)
{
    sandbox.writeFile("Documents/private.txt", "private");
    const QString path = package("LinkedFolder.vtppkg", "linked");
    // Here the whole images folder is a link, which refuses the package, unlike a link among the
    // images.
    QFile::link(sandbox.home.filePath("Documents"), path + "/images");
    expectRefused(path, "Package structure is invalid");
    EXPECT_FALSE(QDir(sandbox.panelImages()).exists());
}

TEST_F(ImportSafetyTest, PanelIdsThatLeavePanelImagesAreRefused)
{
    // Includes ids that would stay inside once resolved: "a/./b" comes to "a/b", yet its spelling
    // is refused.
    for (const QString& id : {QStringLiteral(".."), QStringLiteral("../outside"), QStringLiteral("/tmp/absolute"),
                              QStringLiteral("a/./b"), QStringLiteral("trailing/"), QStringLiteral(""),
                              QStringLiteral("new\nline")}) {
        const QString path = package("Ids.vtppkg", id);
        sandbox.writeFile("Ids.vtppkg/images/a.png", "picture");
        expectRefused(path, "Package structure is invalid");
    }
    EXPECT_FALSE(QDir(sandbox.panelImages()).exists());
    EXPECT_FALSE(QFile::exists("/tmp/absolute/a.png"));

    // The plain nested id "a/b" is accepted. The single entry equals the stored id, which could
    // not hold if "a/b" were kept, as the entry would then be "a"; the panel has been given
    // another id.
    ASSERT_TRUE(importer.importPanel(package("Nested.vtppkg", "a/b")).ok());
    EXPECT_EQ(ExchangeSandbox::entries(sandbox.panelImages()), QStringList{sandbox.store.panels()[0].id});
}

TEST_F(ImportSafetyTest, APackagesPanelOrManifestThatIsALinkIsRefusedByName)
{
    // The link's target is a readable panel, so its content gives no reason for refusal: the link
    // itself must be the cause.
    const QString elsewhere
        = sandbox.writeFile("Documents/private.json", JsonWriter::textOf(panelWithButtonImage("private", std::nullopt)).value());
    for (const QString name : {QStringLiteral("panel.json"), QStringLiteral("manifest.json")}) {
        SCOPED_TRACE(name.toStdString());
        const QString path = package("Linked.vtppkg", "linked");
        // Clears the way for the link when the name is panel.json; no manifest has been written,
        // so for that name there is nothing to remove.
        QFile::remove(path + "/" + name);
        ASSERT_TRUE(QFile::link(elsewhere, path + "/" + name));
        expectRefused(path, "\u201C" + name + "\u201D couldn\u2019t be read: it is a link");
        // The next round must start without this link, or writing panel.json would go through it
        // into the target.
        QDir(path).removeRecursively();
    }
}

TEST_F(ImportSafetyTest, TooManyOrTooLargePackageImagesAreRefusedBeforeAnythingIsWritten)
{
    const QString many = package("Many.vtppkg", "many");
    QDir().mkpath(many + "/images");
    for (int index = 0; index <= 10000; ++index)
        QFile(many + QStringLiteral("/images/%1.png").arg(index)).open(QIODevice::WriteOnly);
    expectRefused(many, "more than 2000 images");

    // Folders count with what they hold, however the pictures are spread over them.
    const QString spread = package("Spread.vtppkg", "spread");
    // Makes 2001 pictures, one over the limit, as 667 in each of three folders: no folder exceeds
    // it alone, so the count has to span them all.
    for (int index = 0; index <= 2000; ++index)
        sandbox.writeFile(QStringLiteral("Spread.vtppkg/images/%1/%2.png").arg(index % 3).arg(index), {});
    expectRefused(spread, "more than 2000 images");

    const QString large = package("Large.vtppkg", "large");
    QDir().mkpath(large + "/images");
    makeSparse(large + "/images/huge.png", 500LL * 1024 * 1024);
    expectRefused(large, "is larger than 64 MB");
    const QString deep = package("Deep.vtppkg", "deep");
    QDir().mkpath(deep + "/images/sub");
    makeSparse(deep + "/images/sub/huge.png", 500LL * 1024 * 1024);
    // The message gives the path below images, so a picture in a subfolder can be found.
    expectRefused(deep, "\u201Csub/huge.png\u201D is larger than 64 MB");
    EXPECT_FALSE(QDir(sandbox.panelImages()).exists());
}

TEST_F(ImportSafetyTest, HugeFilesPipesAndFoldersInPlaceOfFilesAreRefusedWithoutWaiting)
{
    const QString huge = sandbox.home.filePath("huge.vtp");
    makeSparse(huge, 200LL * 1024 * 1024);
    expectRefused(huge, "too large");

    const QString pipe = sandbox.home.filePath("pipe.vtp");
    ::mkfifo(QFile::encodeName(pipe).constData(), 0600);
    expectRefused(pipe, "not an ordinary file");
    expectRefused(sandbox.home.filePath("missing.vtp"), "does not exist");

    // The same pipe and folder checks, now for the panel.json inside a package rather than for the
    // chosen file.
    const QString path = sandbox.home.filePath("Pipe.vtppkg");
    QDir().mkpath(path);
    ::mkfifo(QFile::encodeName(path + "/panel.json").constData(), 0600);
    expectRefused(path, "not an ordinary file");
    QDir().mkpath(sandbox.home.filePath("Folder.vtppkg/panel.json"));
    expectRefused(sandbox.home.filePath("Folder.vtppkg"), "it is a folder");
}

TEST_F(ImportSafetyTest, DeeplyNestedJsonIsRefusedNotRecursedInto)
{
    const QByteArray arrays = QByteArray(10000, '[') + QByteArray(10000, ']');
    // The brackets balance: one opening brace at the front and 10000 repeated ones need the 10001
    // closing ones. Depth is thus not mixed up with a syntax error.
    const QByteArray objects
        = "{\"buttons\":[],\"deep\":" + QByteArray("{\"a\":").repeated(10000) + "1" + QByteArray(10001, '}');
    expectRefused(sandbox.writeFile("arrays.json", arrays), "");
    expectRefused(sandbox.writeFile("objects.json", objects), "");
    // Asks for the exact text, so the user sees the ordinary message for an unknown format and not
    // a parser's.
    const ImportResult result = importer.importPanel(sandbox.home.filePath("objects.json"));
    EXPECT_EQ(result.error(), PanelImporter::unrecognizedFormat);
}

} // namespace
