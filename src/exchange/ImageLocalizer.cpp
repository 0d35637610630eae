/*
 * Moves a panel's embedded pictures into files. localizeImages finds the folder and passes each
 * record to one of two helpers, which differ in what becomes of the path when a write fails. Both
 * rely on writeEmbeddedImage, which decodes the text, settles the name and writes, and both drop
 * the embedded text whatever the outcome.
 */
#include "exchange/ImageLocalizer.h"

#include "exchange/Base64Text.h"
#include "exchange/EmbeddedData.h"
#include "exchange/PanelImageFolders.h"
#include "model/text/UuidText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ImageLocalizer {

namespace {

// A record whose path stays as it was when the write fails: a button, the reference image.
void localizeKeepingPath(OptionalText& path, OptionalText& data, const QString& fallbackName,
                         const std::optional<QString>& folder)
{
    if (!data)
        return;
    if (std::optional<QString> written = writeEmbeddedImage(*data, path.value_or(QString()), fallbackName, folder))
        path = *written;
    data.reset();
}

// A record whose path is emptied when the write fails: an image item, a graded response.
void localizeClearingPath(QString& path, OptionalText& data, const QString& fallbackName,
                          const std::optional<QString>& folder)
{
    if (!data)
        return;
    path = writeEmbeddedImage(*data, path, fallbackName, folder).value_or(QString());
    data.reset();
}

QString fileNameFor(const QString& storedPath, const QString& fallbackName)
{
    if (!storedPath.isEmpty()) {
        // "pictures/old/photo.png" gives "photo.png": the stored folders are dropped, so the file
        // lands directly in the panel's folder.
        const QString lastComponent = storedPath.section(QLatin1Char('/'), -1);
        if (PanelImageFolders::isPlainFileName(lastComponent))
            return lastComponent;
    }
    return fallbackName;
}

} // namespace

void localizeImages(PanelDefinition& panel)
{
    if (!EmbeddedData::any(panel))
        return;
    // Without this directory the function returns before any data is dropped, whereas a missing
    // folder for this one panel lets the work go on and drops it.
    const std::optional<QString> panelImages = PanelImageFolders::panelImagesDirectory();
    if (!panelImages)
        return;
    const std::optional<QString> folder = PanelImageFolders::folderForPanel(*panelImages, panel.id);
    // The result is not looked at: if the folder cannot be made, opening the file later fails and
    // is handled picture by picture.
    if (folder)
        QDir().mkpath(*folder);

    for (PanelButton& button : panel.buttons) {
        // The name contains the button's id, so ids must be final before this runs.
        const QString fallback = QStringLiteral("button_") + uuidText(button.id) + QStringLiteral(".png");
        OptionalText path = button.imagePath();
        OptionalText data = button.imageData();
        localizeKeepingPath(path, data, fallback, folder);
        // Path and data were changed as local copies and must both be stored back.
        button.setImagePath(path);
        button.setImageData(data);
    }
    if (!panel.interactiveSpec)
        return;
    InteractivePanelSpec& spec = *panel.interactiveSpec;
    localizeKeepingPath(spec.referenceImagePath, spec.referenceImageData, QStringLiteral("reference.png"), folder);
    for (PanelItem& item : spec.items)
        item = localizeItemImages(item, folder);
}

PanelItem localizeItemImages(const PanelItem& item, const std::optional<QString>& folder)
{
    PanelItem localized = item;
    if (auto* image = std::get_if<PanelItem::Image>(&localized.row)) {
        const QString fallback = QStringLiteral("section_") + image->id + QStringLiteral(".png");
        localizeClearingPath(image->imagePath, image->imageData, fallback, folder);
    } else if (auto* finding = std::get_if<InteractiveFinding>(&localized.row); finding && finding->gradedResponses) {
        for (auto entry = finding->gradedResponses->begin(); entry != finding->gradedResponses->end(); ++entry) {
            // The response's key is part of the name because one finding can hold several: finding
            // "f1" with key "2" gives "f1_2.png".
            const QString fallback = finding->id + QLatin1Char('_') + entry.key() + QStringLiteral(".png");
            localizeClearingPath(entry->imagePath, entry->imageData, fallback, folder);
        }
    }
    return localized;
}

std::optional<QString> writeEmbeddedImage(const QString& base64, const QString& storedPath,
                                          const QString& fallbackName, const std::optional<QString>& folder)
{
    const std::optional<QByteArray> bytes = Base64Text::decodeStrict(base64);
    if (!bytes || !folder)
        return std::nullopt;
    const QString name = fileNameFor(storedPath, fallbackName);
    // Needed for the fallback too, since it can contain an item's id or a response's key taken
    // from the panel.
    if (!PanelImageFolders::isPlainFileName(name))
        return std::nullopt;
    const QString path = *folder + QLatin1Char('/') + name;
    // A link in the way is removed, never followed; the new file is made afresh.
    const QFileInfo existing(path);
    // exists() looks through a link and is false for one whose target is gone, so isSymLink() is
    // asked as well.
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(path))
        return std::nullopt;
    QFile file(path);
    // NewOnly makes the open fail if something has appeared at the path since the removal.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return std::nullopt;
    // A write may only have filled the buffer; flush brings a full disk to light here. What was
    // written in part is removed, so no record points at half a picture.
    if (file.write(*bytes) != bytes->size() || !file.flush()) {
        file.close();
        file.remove();
        return std::nullopt;
    }
    return path;
}

} // namespace ImageLocalizer
