#include "TempHome.h"

#include "model/document/PanelListCodec.h"
#include "store/PanelsStore.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The panels file in a throw-away home. Permissions bind ordinary users only: run as root, the
// store is started as "nobody" through setpriv, with the home handed over to that user.
class UnreadableAsUserTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(folder());
        QFile written(file());
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
        written.write(panels);
        written.close();
        if (::geteuid() != 0)
            return;
        const passwd* nobody = ::getpwnam("nobody");
        m_setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
        if (!nobody || m_setpriv.isEmpty())
            GTEST_SKIP() << "running as root without setpriv or a \"nobody\" user: permissions cannot be tested";
        ::chmod(QFile::encodeName(home.path()), 0755);
        QDirIterator it(home.path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        for (QString path = home.path(); !path.isEmpty(); path = it.hasNext() ? it.next() : QString())
            ASSERT_EQ(::lchown(QFile::encodeName(path), nobody->pw_uid, nobody->pw_gid), 0);
    }

    QString folder() const { return QDir(home.dataHome()).filePath(QStringLiteral("Vantrel")); }
    QString file() const { return QDir(folder()).filePath(QStringLiteral("panels.json")); }

    // Starts the store in its own process, as the user the permissions bind.
    void start()
    {
        if (m_setpriv.isEmpty())
            child.start(QStringLiteral(SAVE_LOOP_PROGRAM), {QStringLiteral("--load-then-save")});
        else
            child.start(m_setpriv, {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                                    QStringLiteral("--clear-groups"), QStringLiteral("--"),
                                    QStringLiteral(SAVE_LOOP_PROGRAM), QStringLiteral("--load-then-save")});
        ASSERT_TRUE(child.waitForStarted(10000));
    }

    // The outcome's number the store reported after its launch load.
    int awaitLoad()
    {
        if (!child.waitForReadyRead(10000))
            return -1;
        return QString::fromLatin1(child.readLine()).section(QLatin1Char(' '), 1).trimmed().toInt();
    }

    void saveAndEnd()
    {
        child.write("save\n");
        ASSERT_TRUE(child.waitForFinished(10000));
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    }

    // The panels file cut short, so that it does not decode; its bytes.
    QByteArray truncateFile()
    {
        const QByteArray truncated = panels.chopped(10);
        QFile written(file());
        EXPECT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(truncated);
        return truncated;
    }

    // The Backups folder, owned like the Vantrel folder and read-only to its owner.
    QString readOnlyBackups() const
    {
        const QString backups = QDir(folder()).filePath(QStringLiteral("Backups"));
        QDir().mkpath(backups);
        EXPECT_EQ(::chown(QFile::encodeName(backups), QFileInfo(folder()).ownerId(), QFileInfo(folder()).groupId()), 0);
        EXPECT_EQ(::chmod(QFile::encodeName(backups), 0500), 0);
        return backups;
    }

    QByteArray contentAsOwner() const
    {
        ::chmod(QFile::encodeName(folder()), 0700);
        ::chmod(QFile::encodeName(file()), 0600);
        QFile saved(file());
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }

    TempHome home;
    QProcess child;
    const QByteArray panels = PanelListCodec::encode({PanelDefinition()}).value();

private:
    QString m_setpriv;
};

const int readFailed = int(PanelsStore::LoadOutcome::Kind::readFailed);

} // namespace

// A restore from a backup that left the file writable but unreadable: kept byte for byte,
// also after a save.
TEST_F(UnreadableAsUserTest, AnUnreadableFileIsKeptByteForByte)
{
    ASSERT_EQ(::chmod(QFile::encodeName(file()), 0200), 0);
    start();
    EXPECT_EQ(awaitLoad(), readFailed);
    saveAndEnd();
    EXPECT_EQ(contentAsOwner(), panels);
}

// A folder that is unreadable at start and readable again later: no save writes over the file.
TEST_F(UnreadableAsUserTest, AFileInABrieflyUnreadableFolderIsKeptByteForByte)
{
    ASSERT_EQ(::chmod(QFile::encodeName(folder()), 0), 0);
    start();
    EXPECT_EQ(awaitLoad(), readFailed);
    ::chmod(QFile::encodeName(folder()), 0700);
    saveAndEnd();
    EXPECT_EQ(contentAsOwner(), panels);
}

// A truncated file whose emergency copy cannot be written, the Backups folder being read-only:
// its bytes are kept beside it before the save writes over it.
TEST_F(UnreadableAsUserTest, ATruncatedFileWithAReadOnlyBackupsFolderIsCopiedBesideItBeforeASave)
{
    const QByteArray truncated = truncateFile();
    const QString backups = readOnlyBackups();
    start();
    EXPECT_EQ(awaitLoad(), int(PanelsStore::LoadOutcome::Kind::decodeFailed));
    saveAndEnd();
    EXPECT_TRUE(PanelListCodec::decode(contentAsOwner()).ok());
    EXPECT_TRUE(QDir(backups).entryList(QDir::Files).isEmpty());
    const QStringList copies = QDir(folder()).entryList({QStringLiteral("panels.json.damaged-*")}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(QDir(folder()).filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), truncated);
}

// Neither the Backups folder nor the folder of the file can take a copy: the file is its only
// copy and is kept byte for byte.
TEST_F(UnreadableAsUserTest, ATruncatedFileNoFolderCanCopyIsKeptByteForByte)
{
    const QByteArray truncated = truncateFile();
    const QString backups = readOnlyBackups();
    ASSERT_EQ(::chmod(QFile::encodeName(folder()), 0500), 0);
    start();
    EXPECT_EQ(awaitLoad(), int(PanelsStore::LoadOutcome::Kind::decodeFailed));
    saveAndEnd();
    EXPECT_EQ(contentAsOwner(), truncated);
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("panels.json")});
    EXPECT_TRUE(QDir(backups).entryList(QDir::Files).isEmpty());
}
