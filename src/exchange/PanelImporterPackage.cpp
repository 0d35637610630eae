#include "exchange/PanelImporter.h"

#include "exchange/ImportFiles.h"
#include "exchange/PackageImages.h"
#include "exchange/PanelImageFolders.h"
#include "model/document/JsonText.h"
#include "model/toasts/ToastManager.h"
#include "store/PanelsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString missingPanelJSON = QStringLiteral("Package is missing panel.json file");
const QString cannotAccessAppSupport = QStringLiteral("Cannot access Application Support directory");
const QString invalidPackageStructure = QStringLiteral("Package structure is invalid");

bool entryExists(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Reads a file of the package whole and parses it; the parse error's own text on failure.
JsonResult<QJsonValue> readJson(const QString& path)
{
    QString error;
    const std::optional<QByteArray> bytes = ImportFiles::read(path, ImportFiles::maximumFileSize, &error);
    if (!bytes)
        return JsonError(error);
    return JsonText::parse(*bytes);
}

// The pictures a package brings: the plain files at the top of its "images" folder. Links
// (which could name any file of the user's), folders, pipes and devices are left behind, so
// a copy never reads or writes anything but an ordinary file of the package.
struct PackageImageList {
    QFileInfoList files;
    std::optional<QString> error;
};

PackageImageList listPackageImages(const QString& imagesFolder)
{
    const QFileInfoList entries
        = QDir(imagesFolder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    if (entries.size() > ImportFiles::maximumImageCount)
        return {{}, QStringLiteral("Package holds more than %1 images").arg(ImportFiles::maximumImageCount)};
    PackageImageList list;
    for (const QFileInfo& entry : entries) {
        if (entry.isSymLink() || !entry.isFile() || !PanelImageFolders::isPlainFileName(entry.fileName()))
            continue;
        if (entry.size() > ImportFiles::maximumImageSize) {
            return {{}, QStringLiteral("Package image \u201C%1\u201D is larger than %2 MB")
                            .arg(entry.fileName())
                            .arg(ImportFiles::maximumImageSize / (1024 * 1024))};
        }
        list.files << entry;
    }
    return list;
}

// Copies the pictures into `destination`, replacing files of the same names.
std::optional<QString> copyImages(const QFileInfoList& files, const QString& destination, PackageImages::PathMap& paths)
{
    for (const QFileInfo& file : files) {
        const QString copy = destination + QLatin1Char('/') + file.fileName();
        if (entryExists(copy) && !QFile::remove(copy))
            return QStringLiteral("Could not replace \u201C%1\u201D").arg(file.fileName());
        QFile source(file.filePath());
        if (!source.copy(copy))
            return QStringLiteral("Could not copy \u201C%1\u201D: %2").arg(file.fileName(), source.errorString());
        paths.insert(QStringLiteral("images/") + file.fileName(), copy);
    }
    return std::nullopt;
}

} // namespace

ImportResult PanelImporter::importPanelPackage(const QString& path)
{
    const QDir package(path);
    const QString manifest = package.filePath(QStringLiteral("manifest.json"));
    if (entryExists(manifest)) {
        if (const JsonResult<QJsonValue> parsed = readJson(manifest); !parsed.ok())
            return ImportResult::failed(parsed.error().description());
    }
    const QString panelFile = package.filePath(QStringLiteral("panel.json"));
    if (!entryExists(panelFile))
        return ImportResult::failed(missingPanelJSON);
    const JsonResult<QJsonValue> parsed = readJson(panelFile);
    if (!parsed.ok())
        return ImportResult::failed(parsed.error().description());
    JsonResult<PanelDefinition> decoded = PanelDefinition::fromJson(parsed.value());
    if (!decoded.ok())
        return ImportResult::failed(decoded.error().description());
    PanelDefinition panel = std::move(decoded).value();

    const std::optional<QString> panelImages = PanelImageFolders::panelImagesDirectory();
    if (!panelImages)
        return ImportResult::failed(cannotAccessAppSupport);
    const std::optional<QString> destination = PanelImageFolders::folderForPanel(*panelImages, panel.id);
    if (!destination)
        return ImportResult::failed(invalidPackageStructure);

    const QString imagesFolder = package.filePath(QStringLiteral("images"));
    const bool hasImages = entryExists(imagesFolder);
    // A link in place of the folder could hand over any folder of the user's.
    if (hasImages && (QFileInfo(imagesFolder).isSymLink() || !QFileInfo(imagesFolder).isDir()))
        return ImportResult::failed(invalidPackageStructure);
    const PackageImageList images = hasImages ? listPackageImages(imagesFolder) : PackageImageList{};
    if (images.error)
        return ImportResult::failed(*images.error);
    if (!QDir().mkpath(*destination))
        return ImportResult::failed(QStringLiteral("Could not create the folder for the package\u2019s images"));
    if (hasImages) {
        PackageImages::PathMap paths;
        if (const std::optional<QString> failure = copyImages(images.files, *destination, paths))
            return ImportResult::failed(*failure);
        panel = PackageImages::repointPackageImages(panel, paths);
    }

    giveFreshIDs(panel);
    const QString id = panel.id;
    const QString title = panel.title;
    appendPanel(std::move(panel));
    m_store.setSelectedPanelID(id);
    m_store.save();
    m_toasts.show(QStringLiteral("Imported '") + title + QStringLiteral("' with images"), Toast::Style::success, 3.0);
    return ImportResult::added({id});
}
