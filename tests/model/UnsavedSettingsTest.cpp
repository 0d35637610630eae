#include "OrdinaryUser.h"

#include "model/toasts/Toast.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

struct UnsavedCase {
    const char* name;
    // Puts what stands in the way at the settings file's path, in the config folder.
    std::function<bool(const QString& path)> make;
    // Made after the folder is handed over, which would undo it.
    std::function<bool(const QString& folder)> lockFolder;
};

bool leaveFolder(const QString&)
{
    return true;
}

} // namespace

// Whatever keeps the settings file from being written, two changes of a run are said once on
// standard error and once in a warning toast, and the run goes on with the changed values.
TEST(UnsavedSettingsTest, SettingsThatCannotBeWrittenAreSaidOnceAndKeptForTheRun)
{
    const OrdinaryUser user;
    if (!user.isAvailable())
        GTEST_SKIP() << "running as root without setpriv or a \"nobody\" user: permissions cannot be tested";
    const UnsavedCase cases[] = {
        {"a link into a folder that does not exist",
         [](const QString& path) { return QFile::link(QFileInfo(path).path() + "/gone/defaults.json", path); },
         leaveFolder},
        {"a folder in its place", [](const QString& path) { return QDir().mkdir(path); }, leaveFolder},
        {"a FIFO in its place",
         [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, leaveFolder},
        {"a folder that cannot be written", [](const QString&) { return true; },
         [](const QString& folder) { return ::chmod(QFile::encodeName(folder).constData(), 0555) == 0; }},
    };
    for (const UnsavedCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString folder = dir.filePath("config/Vantrel");
        const QString path = folder + "/defaults.json";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(c.make(path));
        ASSERT_TRUE(user.handOver(dir.filePath("config"), dir.path()));
        ASSERT_TRUE(c.lockFolder(folder));

        QProcess child;
        user.start(child, UNSAVED_SETTINGS_CHILD, {path});
        ASSERT_TRUE(child.waitForFinished(20000)) << "the child did not end";
        const QStringList said = QString::fromUtf8(child.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        const QStringList warned =
            QString::fromUtf8(child.readAllStandardError()).split('\n', Qt::SkipEmptyParts).filter("settings");
        EXPECT_EQ(said, (QStringList{
                            QString("toast %1 Settings cannot be saved. Changes last until Vantrel quits.")
                                .arg(int(Toast::Style::warning)),
                            "muted 1 scale 0.5 stored 0.5",
                        }));
        EXPECT_EQ(warned.size(), 1) << warned.join('\n').toStdString();
        EXPECT_FALSE(QFileInfo(path).isFile()) << "nothing was written in the way's place";
    }
}
