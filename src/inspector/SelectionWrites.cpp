#include "inspector/SelectionWrites.h"

#include "store/AbsentWhenEmpty.h"
#include "store/PanelsStore.h"

namespace SelectionWrites {

void setImagePath(PanelsStore& store, const std::optional<QString>& path)
{
    store.setImagePathForSelection(absentWhenEmpty(path), {.registerUndo = true, .mirrorToPanel = true});
}

void setOutput(PanelsStore& store, const std::optional<QString>& output)
{
    store.setOutputForSelection(absentWhenEmpty(output), {});
}

QString imageOutput(const QString& path)
{
    return QStringLiteral("{{image:") + path + QStringLiteral("}}");
}

} // namespace SelectionWrites
