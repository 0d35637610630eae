#include "exchange/PanelExport.h"

#include "model/document/JsonWriter.h"
#include "store/PanelsFile.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace {

struct EmbeddedImage {
    QString fileName;
    QString base64;
};

// A path that is only a file name, such as one an earlier embedding left, is not read: the
// program has no folder it could be relative to.
std::optional<EmbeddedImage> embeddedImage(const QString& path)
{
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    const PanelsFile::Bytes file = PanelsFile::readBytes(path);
    if (file.kind != PanelsFile::Bytes::Kind::read)
        return std::nullopt;
    return EmbeddedImage{QFileInfo(path).fileName(), QString::fromLatin1(file.bytes.toBase64())};
}

void embed(QString& path, std::optional<QString>& data)
{
    if (std::optional<EmbeddedImage> image = embeddedImage(path)) {
        path = image->fileName;
        data = image->base64;
    }
}

void embed(std::optional<QString>& path, std::optional<QString>& data)
{
    if (!path)
        return;
    embed(*path, data);
}

} // namespace

namespace PanelExport {

PanelDefinition panelForExport(const PanelDefinition& panel)
{
    PanelDefinition copy = panel;
    for (PanelButton& button : copy.buttons)
        embed(button.imagePath, button.imageData);
    if (copy.interactiveSpec) {
        InteractivePanelSpec& spec = *copy.interactiveSpec;
        embed(spec.referenceImagePath, spec.referenceImageData);
        for (PanelItem& item : spec.items)
            item = embedItemImages(item);
    }
    return copy;
}

PanelItem embedItemImages(const PanelItem& item)
{
    PanelItem copy = item;
    if (auto* image = std::get_if<PanelItem::Image>(&copy.row)) {
        embed(image->imagePath, image->imageData);
    } else if (auto* finding = std::get_if<InteractiveFinding>(&copy.row); finding && finding->gradedResponses) {
        for (GradedResponseInfo& response : *finding->gradedResponses)
            embed(response.imagePath, response.imageData);
    }
    return copy;
}

JsonResult<QByteArray> fileText(const PanelDefinition& panel)
{
    JsonResult<QByteArray> compact = JsonWriter::textOf(panel);
    if (!compact.ok())
        return compact.error();
    // Qt keeps the members of an object in key order and writes "/" as it is.
    return QJsonDocument::fromJson(compact.value()).toJson(QJsonDocument::Indented);
}

} // namespace PanelExport
