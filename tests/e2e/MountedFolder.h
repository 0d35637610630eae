#pragma once

#include <QString>

// A folder on a file system that keeps no permissions, mounted through FUSE for the life of the
// object, as users' data lies on a USB stick or a network mount: a FAT image (fusefat), which
// answers every change of permissions "Function not implemented", or a view of a local folder
// (bindfs) that answers it "Operation not permitted".
class MountedFolder {
public:
    enum class Kind { fat, chmodDenied };

    // Mounts over `mountPoint`, made when missing, with what it needs kept in `workFolder`.
    MountedFolder(Kind kind, const QString& mountPoint, const QString& workFolder);
    // Unmounts also while a program still has files open there.
    ~MountedFolder();
    MountedFolder(const MountedFolder&) = delete;
    MountedFolder& operator=(const MountedFolder&) = delete;

    bool isMounted() const { return m_mounted; }
    // Why the folder is not mounted: a tool missing, no FUSE device, or what the mount said.
    QString failure() const { return m_failure; }

private:
    bool mountFat(const QString& workFolder);
    bool mountChmodDenied(const QString& workFolder);
    // Runs the tool to its end; false, with the failure said, when it is missing or fails.
    bool run(const QString& tool, const QStringList& arguments);

    QString m_mountPoint;
    bool m_mounted = false;
    QString m_failure;
};
