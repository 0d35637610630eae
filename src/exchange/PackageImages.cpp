#include "exchange/PackageImages.h"

namespace PackageImages {

namespace {

bool repoint(QString& path, const PathMap& paths)
{
    const auto mapped = paths.constFind(path);
    if (mapped == paths.constEnd())
        return false;
    path = *mapped;
    return true;
}

OptionalText repointedPath(const OptionalText& path, const PathMap& paths)
{
    if (!path)
        return path;
    QString mapped = *path;
    repoint(mapped, paths);
    return mapped;
}

} // namespace

PanelDefinition repointPackageImages(const PanelDefinition& panel, const PathMap& paths)
{
    PanelDefinition repointed = panel;
    for (PanelButton& button : repointed.buttons)
        button.setImagePath(repointedPath(button.imagePath(), paths));
    if (repointed.interactiveSpec) {
        InteractivePanelSpec& spec = *repointed.interactiveSpec;
        spec.referenceImagePath = repointedPath(spec.referenceImagePath, paths);
        for (PanelItem& item : spec.items)
            item = repointItemImages(item, paths);
    }
    return repointed;
}

PanelItem repointItemImages(const PanelItem& item, const PathMap& paths)
{
    PanelItem repointed = item;
    if (auto* image = std::get_if<PanelItem::Image>(&repointed.row)) {
        // An image item's embedded copy goes whether or not its path is found.
        repoint(image->imagePath, paths);
        image->imageData.reset();
    } else if (auto* finding = std::get_if<InteractiveFinding>(&repointed.row); finding && finding->gradedResponses) {
        for (GradedResponseInfo& response : *finding->gradedResponses) {
            if (repoint(response.imagePath, paths))
                response.imageData.reset();
        }
    }
    return repointed;
}

} // namespace PackageImages
