#include "inspector/OpenPanels.h"

#include "model/images/ImageImport.h"
#include "platform/filedialog/FileDialog.h"

namespace {

std::optional<QString> chosenFile(const QString& title, const QStringList& nameFilters)
{
    FileDialog::Request request;
    request.title = title;
    request.nameFilters = nameFilters;
    request.acceptLabel = QStringLiteral("Select");
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (outcome.locations.isEmpty())
        return std::nullopt;
    return outcome.locations.constFirst();
}

} // namespace

namespace OpenPanels {

std::optional<QString> chooseImage(const QString& title)
{
    const std::optional<QString> chosen = chosenFile(title, {imageFileNameFilter()});
    if (!chosen)
        return std::nullopt;
    return importImage(*chosen);
}

std::optional<QString> chooseFile(const QString& title)
{
    return chosenFile(title, {});
}

} // namespace OpenPanels
