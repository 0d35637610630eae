#pragma once

#include "exchange/PackageImages.h"

#include <QList>
#include <QString>

#include <optional>

// The pictures a package brings: everything in its "images" folder, sub-folders with what they
// hold. Links (which could name any file or folder of the user's), pipes, devices and names
// that would leave their folder are left behind, so a copy never reads or writes anything but
// ordinary files and folders of the package. Safe away from the main thread.
namespace PackageImageFiles {

struct Entry {
    // Inside "images", with "/" between folders.
    QString relativePath;
    QString sourcePath;
    bool isFolder = false;
};

struct List {
    // A folder comes before what it holds.
    QList<Entry> entries;
    std::optional<QString> error;
};

// Refuses the whole folder when it holds more entries than a package may bring, counted over
// all its folders, or a picture larger than one may be.
List list(const QString& imagesFolder);

// Copies the entries into `destination`, a folder made for them, and records each copy under
// "images/" and its relative path.
std::optional<QString> copy(const List& images, const QString& destination, PackageImages::PathMap& paths);

} // namespace PackageImageFiles
