#pragma once

#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>


// The one file that holds every panel: where it lives, how it is read and how it is written.
namespace PanelsFile {

// Larger than any real collection of panels; a file beyond it is refused rather than read
// into memory.
constexpr qint64 maximumSize = 256LL * 1024 * 1024;

// Tells one version of the file from another without reading it: a write through a temporary
// file gives a new inode, any other write a new size or modification time.
struct Stamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
};

// What a read of the file found.
struct ReadResult {
    // noFile only when nothing at all is at the path; a file that is there but cannot be read
    // is unreadable, one that is read but is not a list of panels undecodable.
    enum class Kind { noFile, unreadable, undecodable, panels };
    Kind kind = Kind::noFile;
    QList<PanelDefinition> panels;
    // With undecodable: the bytes that were read, for the emergency copy.
    QByteArray bytes;
    // Why the read failed: names the file's error or the failing key, never document text.
    QString error;
    // With panels: the version of the file that was read.
    Stamp stamp;
};

// What a bounded read of a file found.
struct Bytes {
    enum class Kind { missing, unreadable, read };
    Kind kind = Kind::missing;
    QByteArray bytes;
    QString error;
    Stamp stamp;
};

// A regular file opened for reading. Reading it later gives the version that was opened, even
// after a save has put a new file in its place; the descriptor closes with the last copy.
struct OpenFile {
    // read: opened and ready to read.
    Bytes::Kind kind = Bytes::Kind::missing;
    QString error;
    Stamp stamp;
    std::shared_ptr<const int> descriptor;
};

// A panel holding a value that the file cannot hold.
struct Unwritable {
    QString title;
    // Which value, as "buttons[0].x: not a finite number".
    QString error;
};

// "panels.json" in the Vantrel folder; the folder is made when missing.
QString location();
// Safe to run off the main thread: touches nothing but the file.
ReadResult read(const QString& path);
// The whole content of a regular file of at most maximumSize bytes. A pipe, a device or a
// folder at the path is refused without ever being waited on or read.
Bytes readBytes(const QString& path);
// The checks of readBytes() without the reading, which can then happen on another thread.
OpenFile open(const QString& path);
// The whole content of an opened file, read from its start.
Bytes readBytes(const OpenFile& file);
// The version of the file at the path now; none when nothing can be found there.
std::optional<Stamp> stamp(const QString& path);
// The time in the names of the copies kept of the file: ISO 8601 in UTC to the second, with "-"
// for ":", as in panels_emergency_2025-03-14T09-26-53Z.json.
QString copyTime(const QDateTime& time);
// Keeps `bytes` as a new file at `path`, written atomically. Whatever is already at the path
// stays: the copy is then not made, and `error` says so.
bool writeCopy(const QString& path, const QByteArray& bytes, QString* error = nullptr);
// The compact form of the file: no indentation, every "/" escaped. None when a value has
// no JSON form; `error` then says which, as "panels[3].buttons[0].x: not a finite number".
std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error = nullptr);
// The panels as the file can hold them, so that one panel's unwritable value never keeps the
// others from being saved: a panel holding a number that is not finite is there as it was last
// written (the first panel of its id in `lastWritten`), or left out when it never was; each such
// panel is named in `unwritable`.
QList<PanelDefinition> writablePanels(const QList<PanelDefinition>& panels, const QList<PanelDefinition>& lastWritten,
                                      QList<Unwritable>* unwritable);

} // namespace PanelsFile
