#include "exchange/PackageReader.h"

#include "exchange/ImportFiles.h"
#include "exchange/ImportedPanelIDs.h"
#include "exchange/PackageImageFiles.h"
#include "exchange/PackageImages.h"
#include "exchange/PanelImageFolders.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"

#include <QDir>
#include <QFileInfo>
#include <QUuid>

namespace PackageReader {

namespace {

const QString missingPanelJSON = QStringLiteral("Package is missing panel.json file");
const QString cannotAccessAppSupport = QStringLiteral("Cannot access Application Support directory");
const QString invalidPackageStructure = QStringLiteral("Package structure is invalid");

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Reads a file of the package whole and parses it. A link is not followed, as none is in
// "images": it could name any file of the user's.
JsonResult<QJsonValue> readJson(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    if (QFileInfo(path).isSymLink()) {
        return JsonError(
            QStringLiteral("The file \u201C%1\u201D couldn\u2019t be read: it is a link, not a file.")
                .arg(name));
    }
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return JsonError(error);
    JsonResult<QJsonValue> parsed = JsonText::parse(*bytes);
    if (!parsed.ok())
        return JsonError(name + QStringLiteral(": ") + parsed.error().description());
    return parsed;
}

// The "images" entry of a package: absent, a folder of pictures, or why the package is refused.
std::optional<QString> imagesFolderProblem(const QString& imagesFolder)
{
    const QFileInfo images(imagesFolder);
    // A link in place of the folder could hand over any folder of the user's.
    if (images.isSymLink())
        return invalidPackageStructure + QStringLiteral(": \u201Cimages\u201D is a link");
    if (!images.isDir())
        return invalidPackageStructure + QStringLiteral(": \u201Cimages\u201D is not a folder");
    return std::nullopt;
}

JsonResult<PanelDefinition> readPanel(const QDir& package)
{
    const QString manifest = package.filePath(QStringLiteral("manifest.json"));
    if (entryExists(manifest)) {
        if (const JsonResult<QJsonValue> parsed = readJson(manifest); !parsed.ok())
            return parsed.error();
    }
    const QString panelFile = package.filePath(QStringLiteral("panel.json"));
    if (!entryExists(panelFile))
        return JsonError(missingPanelJSON);
    const JsonResult<QJsonValue> parsed = readJson(panelFile);
    if (!parsed.ok())
        return parsed.error();
    JsonResult<PanelDefinition> panel = PanelDefinition::fromJson(parsed.value());
    if (!panel.ok())
        return JsonError(QStringLiteral("panel.json: ") + panel.error().description());
    return panel;
}

} // namespace

DecodedImport read(const QString& path, ImportedPanelIDs& ids)
{
    const QDir package(path);
    JsonResult<PanelDefinition> decoded = readPanel(package);
    if (!decoded.ok())
        return DecodedImport::failed(decoded.error().description());
    PanelDefinition panel = std::move(decoded).value();

    const std::optional<QString> panelImages = PanelImageFolders::panelImagesDirectory();
    if (!panelImages)
        return DecodedImport::failed(cannotAccessAppSupport);
    // The package's own id names no folder any more; one that could not name one inside
    // "PanelImages" still marks a package that is not to be trusted.
    if (!PanelImageFolders::folderForPanel(*panelImages, panel.id))
        return DecodedImport::failed(invalidPackageStructure);

    const QString imagesFolder = package.filePath(QStringLiteral("images"));
    const bool hasImages = entryExists(imagesFolder);
    if (hasImages) {
        if (const std::optional<QString> problem = imagesFolderProblem(imagesFolder))
            return DecodedImport::failed(*problem);
    }
    const PackageImageFiles::List images = hasImages ? PackageImageFiles::list(imagesFolder) : PackageImageFiles::List{};
    if (images.error)
        return DecodedImport::failed(*images.error);
    const std::optional<QString> id = ids.freshWithFolder();
    if (!id)
        return DecodedImport::failed(QStringLiteral("Could not create the folder for the package\u2019s images"));
    if (hasImages) {
        PackageImages::PathMap paths;
        if (const std::optional<QString> failure
            = PackageImageFiles::copy(images, *PanelImageFolders::folderForPanel(*panelImages, *id), paths))
            return DecodedImport::failed(*failure);
        panel = PackageImages::repointPackageImages(panel, paths);
    }
    panel.id = *id;
    for (PanelButton& button : panel.buttons)
        button.id = QUuid::createUuid();
    DecodedImport read;
    read.panels = {std::move(panel)};
    return read;
}

} // namespace PackageReader
