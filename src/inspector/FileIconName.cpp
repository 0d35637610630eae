#include "inspector/FileIconName.h"

#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QStringList>

namespace {

struct IconRow {
    QStringList extensions;
    QString symbol;
};

const QList<IconRow>& iconTable()
{
    static const QList<IconRow> rows{
        {{"pdf"}, "doc.richtext"},
        {{"doc", "docx"}, "doc.text"},
        {{"xls", "xlsx"}, "tablecells"},
        {{"ppt", "pptx"}, "rectangle.on.rectangle"},
        {{"jpg", "jpeg", "png", "gif", "heic", "webp"}, "photo"},
        {{"mp4", "mov", "avi", "mkv"}, "film"},
        {{"mp3", "m4a", "wav", "aiff"}, "music.note"},
        {{"zip", "rar", "7z"}, "archivebox"},
        {{"txt", "md"}, "doc.plaintext"},
    };
    return rows;
}

} // namespace

QString fileIconName(const QString& path)
{
    const QString extension = QFileInfo(lastPathComponent(path)).suffix().toLower();
    for (const IconRow& row : iconTable()) {
        if (!extension.isEmpty() && row.extensions.contains(extension))
            return row.symbol;
    }
    return QStringLiteral("doc");
}

QString lastPathComponent(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).fileName();
}
