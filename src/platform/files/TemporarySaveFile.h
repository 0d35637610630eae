#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>
#include <sys/types.h>

// The new content of a file while it is written: a file of its own in the folder of the file it
// replaces, which takes that file's place only once it is whole on the disk.
//
// Where the file system allows, it has no name until then, so a write cut short leaves nothing
// behind. Otherwise, and for the moment between taking a name and taking the target's place, its
// name begins with a mark no user types. A file left by a killed write is known as ours by that
// mark alone: a name merely shaped like a temporary file's may be a copy the user made by hand.
class TemporarySaveFile {
public:
    // For the file named `targetName` in the folder open as `folder`, which stays open while
    // this object lives.
    TemporarySaveFile(int folder, QByteArray targetName);
    // Removes the file unless it took the target's place.
    ~TemporarySaveFile();
    TemporarySaveFile(const TemporarySaveFile&) = delete;
    TemporarySaveFile& operator=(const TemporarySaveFile&) = delete;

    // Each step returns false, with errno set by the call the system refused, when it fails.

    // A new file gets the permissions the user's umask leaves; one that replaces a file gets the
    // permissions of that file where the file system lets them be set, and is made with them, as
    // far as the umask lets, where it does not.
    bool create(std::optional<mode_t> modeOfReplaced);
    // Every byte, flushed to the disk, so that a power cut after the file takes the target's
    // place cannot leave it empty.
    bool writeAll(const QByteArray& bytes);
    bool replaceTarget();

    // Whether `name` is one that a temporary file for the file named `targetName` is given.
    static bool isNameFor(QByteArrayView name, QByteArrayView targetName);
    // Whether `name` is one that a temporary file is given for a file whose name ends with
    // `ending`. Of a name too long to go whole beside the mark, only its start is in the
    // temporary file's name: such a start is taken for one of those names too.
    static bool isNameForOneEndingIn(QByteArrayView name, QByteArrayView ending);

private:
    bool createUnnamed(mode_t mode);
    bool createNamed(mode_t mode);
    bool takeName();
    QByteArray freshName() const;

    int m_folder;
    QByteArray m_targetName;
    int m_file = -1;
    // Empty while the file has no name, and once it has taken the target's.
    QByteArray m_name;
};
