/*
 * Makes one of two FUSE mounts by running command-line tools, and takes it down again in the
 * destructor. Nothing is thrown when a step fails: the reason is kept as text and the object stays
 * unmounted, so callers must ask whether the mount stands before relying on it.
 */
#include "MountedFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

MountedFolder::MountedFolder(Kind kind, const QString& mountPoint, const QString& workFolder)
    : m_mountPoint(mountPoint)
{
    // Checked first, so that a machine without FUSE gets a plain reason and no folders are made.
    if (!QFile::exists(QStringLiteral("/dev/fuse"))) {
        m_failure = QStringLiteral("this machine has no /dev/fuse");
        return;
    }
    QDir().mkpath(mountPoint);
    QDir().mkpath(workFolder);
    m_mounted = kind == Kind::fat ? mountFat(workFolder) : mountChmodDenied(workFolder);
}

MountedFolder::~MountedFolder()
{
    // Runs only after a successful mount; -z detaches the folder even while files in it are open.
    if (m_mounted)
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), QStringLiteral("-z"), m_mountPoint});
}

bool MountedFolder::mountFat(const QString& workFolder)
{
    // The image is an empty 16 MiB file. It needs its full size before mkfs.fat formats it, and
    // formatting must succeed before fusefat mounts it; the && stops at the first failure.
    const QString image = QDir(workFolder).filePath(QStringLiteral("fat.img"));
    QFile file(image);
    if (!file.open(QIODevice::WriteOnly) || !file.resize(16 * 1024 * 1024)) {
        m_failure = QStringLiteral("no room for the FAT image: ") + file.errorString();
        return false;
    }
    file.close();
    return run(QStringLiteral("mkfs.fat"), {image})
           && run(QStringLiteral("fusefat"), {QStringLiteral("-o"), QStringLiteral("rw+"), image, m_mountPoint});
}

bool MountedFolder::mountChmodDenied(const QString& workFolder)
{
    const QString source = QDir(workFolder).filePath(QStringLiteral("bound"));
    QDir().mkpath(source);
    return run(QStringLiteral("bindfs"), {QStringLiteral("--chmod-deny"), source, m_mountPoint});
}

bool MountedFolder::run(const QString& tool, const QStringList& arguments)
{
    // mkfs.fat lies in sbin, which an ordinary user's PATH leaves out.
    QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(tool, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty()) {
        m_failure = tool + QStringLiteral(" is not installed");
        return false;
    }
    QProcess process;
    process.start(program, arguments);
    // A tool that can't start, runs past 20 seconds, crashes or exits with a code other than 0
    // counts as failed. The mounting tools go to the background once the mount stands, so their
    // exit marks it as ready.
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = tool + QStringLiteral(" failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
        return false;
    }
    return true;
}
