/*
 * Checks how a picked picture is brought into the application's own image folder, and when it is
 * left where it is. A successful import returns the path of a new copy. In the other cases the
 * source path comes back unchanged, so the tests tell the two apart by comparing paths and by
 * listing the import folder. Each test works in a temporary home directory, where it builds the
 * files it needs.
 */
#include "model/images/ImageImport.h"

#include "model/images/ImageFile.h"

#include "TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

class ImageImportTest : public ::testing::Test {
protected:
    // Makes the missing parent folders too, and returns the absolute path. The checks here are
    // EXPECT because ASSERT cannot be used in a function that returns a value. The file is closed,
    // and so fully written, when the method returns.
    QString makeFile(const QString& relative, const QByteArray& contents = "PNG bytes")
    {
        const QString path = home.filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        return path;
    }

    // Spelled out from the data folder rather than taken from the code under test, so a wrong
    // import directory is noticed.
    QString panelImages() const { return home.dataHome() + QStringLiteral("/Vantrel/PanelImages"); }

    // The test framework builds a new fixture for each test, so no file from one test shows up in
    // the folder listings of another.
    TempHome home;
};

} // namespace

TEST_F(ImageImportTest, APickedFileIsCopiedUnderAFreshEightDigitPrefixEachTime)
{
    const QString source = makeFile("Desktop/photo.png", "knee x-ray");
    EXPECT_EQ(importedImagesDirectory(), panelImages() + "/Imported");

    // The same source is imported twice: the prefix must differ, or the second copy would collide
    // with the first.
    const QString first = importImage(source);
    const QString second = importImage(source);
    const QRegularExpression name(QStringLiteral("^[0-9A-F]{8}-photo\\.png$"));
    for (const QString& copy : {first, second}) {
        EXPECT_EQ(QFileInfo(copy).path(), panelImages() + "/Imported");
        EXPECT_TRUE(name.match(QFileInfo(copy).fileName()).hasMatch()) << copy.toStdString();
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "knee x-ray");
    }
    EXPECT_NE(first, second);
    EXPECT_TRUE(QFile::exists(source));
}

TEST_F(ImageImportTest, FilesAlreadyInsidePanelImagesKeepTheirPathAndSiblingsAreCopied)
{
    // The dotted path leaves Imported but stays within PanelImages, so it counts as inside and
    // comes back exactly as given, dots included.
    const QString imported = makeFile(".local/share/Vantrel/PanelImages/Imported/1A2B3C4D-logo.png");
    const QString ofPanel = makeFile(".local/share/Vantrel/PanelImages/5D1E0C3A-9B7F-4E21-8C6D-2F4A1B3C5E7D/grades/g1.png");
    const QString dotted = panelImages() + "/Imported/../5D1E0C3A-9B7F-4E21-8C6D-2F4A1B3C5E7D/grades/g1.png";
    EXPECT_EQ(importImage(imported), imported);
    EXPECT_EQ(importImage(ofPanel), ofPanel);
    EXPECT_EQ(importImage(dotted), dotted);
    // One entry means that none of the three calls above made a copy.
    EXPECT_EQ(QDir(panelImages() + "/Imported").entryList(QDir::Files), QStringList{"1A2B3C4D-logo.png"});

    // "PanelImagesOld" begins with the same letters as "PanelImages", so comparing path beginnings
    // without the separator would take it for inside. The escaping path does begin with the folder
    // and its separator, yet ".." leads out of it.
    const QString sibling = makeFile(".local/share/Vantrel/PanelImagesOld/logo.png");
    const QString escaping = panelImages() + "/../PanelImagesOld/logo.png";
    EXPECT_TRUE(importImage(sibling).startsWith(panelImages() + "/Imported/"));
    EXPECT_TRUE(importImage(escaping).startsWith(panelImages() + "/Imported/"));
}

TEST_F(ImageImportTest, AFailedCopyReturnsTheSourcePath)
{
    // A file where the folder should be: the folder cannot be made.
    const QString source = makeFile("Desktop/photo.png");
    const QString blocker = makeFile(".local/share/Vantrel/PanelImages/Imported");
    EXPECT_EQ(importImage(source), source);
    // With the folder no longer blocked, the failures below can only come from the source: first a
    // missing file, then a directory.
    ASSERT_TRUE(QFile::remove(blocker));

    const QString missing = home.filePath("Desktop/gone.png");
    EXPECT_EQ(importImage(missing), missing);
    EXPECT_EQ(importImage(home.filePath("Desktop")), home.filePath("Desktop"));
}

TEST_F(ImageImportTest, APipeOrADeviceIsNeverOpenedAndKeepsItsPath)
{
    // Copying would open them: a named pipe waits for a writer, /dev/zero never ends.
    const QString pipe = home.filePath("Desktop/pipe.png");
    QDir().mkpath(QFileInfo(pipe).path());
    // Without this check a pipe that was not created would be just a missing file, and the test
    // would pass for the wrong reason.
    ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    EXPECT_EQ(importImage(pipe), pipe);
    EXPECT_EQ(importImage("/dev/zero"), "/dev/zero");
    // Pipes and devices are listed only with the System filter; Files alone would overlook one in
    // the folder.
    EXPECT_TRUE(QDir(panelImages() + "/Imported").entryList(QDir::Files | QDir::System).isEmpty());
}

TEST_F(ImageImportTest, AFileBeyondTheSizeLimitIsNotCopiedAndKeepsItsPath)
{
    const QString source = makeFile("Desktop/scan.png");
    // Sparse: the size is there without the disk space.
    ASSERT_TRUE(QFile(source).resize(maximumImageFileBytes + 1));
    // The file is one byte over the limit, the smallest size that must be refused.
    EXPECT_EQ(importImage(source), source);
    EXPECT_TRUE(QDir(panelImages() + "/Imported").entryList(QDir::Files).isEmpty());
}
