#include "inspector/ItemListEdits.h"

#include "model/text/UuidText.h"

#include <QUuid>

namespace ItemListEdits {

namespace {

qsizetype indexOf(const QList<PanelItem>& items, const QString& id)
{
    for (qsizetype index = 0; index < items.size(); ++index) {
        if (items.at(index).id() == id)
            return index;
    }
    return -1;
}

} // namespace

QString newItemID()
{
    return uuidText(QUuid::createUuid());
}

bool moveItem(QList<PanelItem>& items, const std::optional<QString>& draggedID, const QString& targetID)
{
    if (!draggedID || *draggedID == targetID)
        return false;
    const qsizetype from = indexOf(items, *draggedID);
    const qsizetype to = indexOf(items, targetID);
    if (from < 0 || to < 0)
        return false;
    const PanelItem moved = items.takeAt(from);
    items.insert(to, moved);
    return true;
}

bool replaceItem(QList<PanelItem>& items, const QString& id, const PanelItem& replacement)
{
    const qsizetype index = indexOf(items, id);
    if (index < 0)
        return false;
    items[index] = replacement;
    return true;
}

} // namespace ItemListEdits
