#include "store/PanelsFile.h"

#include "model/document/PanelListCodec.h"
#include "platform/paths/AppPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace PanelsFile {

QString location()
{
    const QString folder = AppPaths::vantrelDirectoryOrHome();
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("panels.json"));
}

ReadResult read(const QString& path)
{
    ReadResult result;
    if (!QFileInfo::exists(path))
        return result;
    result.kind = ReadResult::Kind::failure;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.error = file.errorString();
        return result;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        result.error = file.errorString();
        return result;
    }
    JsonResult<QList<PanelDefinition>> decoded = PanelListCodec::decode(bytes);
    if (!decoded.ok()) {
        result.error = decoded.error().description();
        return result;
    }
    result.kind = ReadResult::Kind::panels;
    result.panels = std::move(decoded).value();
    return result;
}

std::optional<QByteArray> encode(const QList<PanelDefinition>& panels, QString* error)
{
    JsonWriter::Style style;
    style.escapeSlashes = true;
    const JsonResult<QByteArray> bytes = PanelListCodec::encode(panels, style);
    if (!bytes.ok()) {
        if (error)
            *error = bytes.error().description();
        return std::nullopt;
    }
    return bytes.value();
}

} // namespace PanelsFile
