/*
 * Shows four dialogs through a recording presenter and checks the folder each was asked to open
 * in.
 */
#include "TempHome.h"

#include "platform/filedialog/FileDialog.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// A dialog with no folder of its own opens where the user keeps files, never in whatever
// folder the program was started from.
TEST(FileDialogTest, DialogsOpenInTheHomeFolderThenWhereTheLastChoiceWas)
{
    TempHome home;
    QTemporaryDir started;
    const QString before = QDir::currentPath();
    // The current folder belongs to the whole process, so it is put back at the end. Here it is
    // neither home nor a chosen folder, which makes a dialog opening in it stand out.
    QDir::setCurrent(started.path());
    RecordingFileDialogPresenter dialogs;
    FileDialog::use(dialogs);
    const QString documents = home.filePath("Documents");
    QDir().mkpath(documents);
    const QString backups = home.filePath("Backups");
    QDir().mkpath(backups);

    FileDialog::run({});
    dialogs.chooseNext(QDir(documents).filePath("Knee.vtp"));
    FileDialog::run({});
    FileDialog::Request ownFolder;
    ownFolder.directory = backups;
    dialogs.chooseNext(QDir(backups).filePath("old.json"));
    // A choice made in a request with its own folder is not remembered: the fourth dialog opens in
    // Documents, not Backups.
    FileDialog::run(ownFolder);
    FileDialog::run({});

    const QList<FileDialog::Request> shown = dialogs.requests();
    ASSERT_EQ(shown.size(), 4);
    EXPECT_EQ(QDir(shown[0].directory), QDir(home.path()));
    EXPECT_EQ(QDir(shown[1].directory), QDir(home.path()));
    EXPECT_EQ(QDir(shown[2].directory), QDir(backups));
    EXPECT_EQ(QDir(shown[3].directory), QDir(documents));
    QDir::setCurrent(before);
}
