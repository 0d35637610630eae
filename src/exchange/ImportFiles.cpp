/*
 * Reads a file for an import and turns a refusal into a sentence for the user. The status from
 * RegularFile decides: content is moved out on success, otherwise reasonFor picks the wording and
 * readError puts the file's name around it.
 */
#include "exchange/ImportFiles.h"

#include "platform/files/RegularFile.h"

#include <QFileInfo>

namespace ImportFiles {

namespace {

// Names the file by its name only.
QString readError(const QString& path, const QString& reason)
{
    // Both arguments go in with one call, so a "%2" inside a file name is not taken for a
    // placeholder.
    return QStringLiteral("The file \u201C%1\u201D couldn\u2019t be read: %2.").arg(QFileInfo(path).fileName(), reason);
}

QString reasonFor(const QString& path, const RegularFile::Contents& file)
{
    switch (file.status) {
    case RegularFile::Status::absent:
        return QStringLiteral("it does not exist");
    case RegularFile::Status::notRegular:
        return QFileInfo(path).isDir() ? QStringLiteral("it is a folder")
                                       : QStringLiteral("it is not an ordinary file (a pipe, a socket or a device)");
    case RegularFile::Status::tooLarge:
        return QStringLiteral("it is too large");
    case RegularFile::Status::unreadable:
    // Listed to cover the enum; read() returns before asking for a reason in this case.
    case RegularFile::Status::read:
        break;
    }
    // The system's own text for the error code.
    return qt_error_string(file.error);
}

} // namespace

// `error` must not be null; it is written only when the read fails.
std::optional<QByteArray> read(const QString& path, qint64 maximumSize, QString* error)
{
    RegularFile::Contents file = RegularFile::read(path, maximumSize);
    if (file.status == RegularFile::Status::read)
        return std::move(file.bytes);
    *error = readError(path, reasonFor(path, file));
    return std::nullopt;
}

} // namespace ImportFiles
