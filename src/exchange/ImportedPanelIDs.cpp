/*
 * Hands out panel ids that clash neither with the taken set nor, when pictures come along, with an
 * existing picture folder. An id is reserved by being added to the set and, where needed, by
 * making its folder, so one object must serve a whole import. unique and fresh differ only in the
 * candidates they offer to take; freshWithFolder insists on a folder.
 */
#include "exchange/ImportedPanelIDs.h"

#include "exchange/PanelImageFolders.h"
#include "model/text/UuidText.h"

#include <QUuid>

ImportedPanelIDs::ImportedPanelIDs(QSet<QString> taken, std::optional<QString> panelImages)
    : m_taken(std::move(taken))
    , m_panelImages(std::move(panelImages))
{
}

QString ImportedPanelIDs::unique(const QString& wanted, bool bringsPictures)
{
    if (take(wanted, bringsPictures))
        return wanted;
    // With "A" and "A-2" taken, "A" becomes "A-3". The suffix is always put on the wanted id,
    // never on an earlier candidate.
    for (qint64 number = 2;; ++number) {
        const QString candidate = wanted + QLatin1Char('-') + QString::number(number);
        if (take(candidate, bringsPictures))
            return candidate;
    }
}

QString ImportedPanelIDs::fresh(bool bringsPictures)
{
    for (;;) {
        const QString candidate = uuidText(QUuid::createUuid());
        if (take(candidate, bringsPictures))
            return candidate;
    }
}

std::optional<QString> ImportedPanelIDs::freshWithFolder()
{
    if (!m_panelImages)
        return std::nullopt;
    for (;;) {
        const QString candidate = uuidText(QUuid::createUuid());
        // Checked before making the folder, so that a refused candidate leaves no folder behind.
        if (m_taken.contains(candidate))
            continue;
        switch (PanelImageFolders::makeNewFolder(*m_panelImages, candidate)) {
        case PanelImageFolders::NewFolder::made:
            m_taken.insert(candidate);
            return candidate;
        case PanelImageFolders::NewFolder::taken:
            // Goes on with the outer loop and a new UUID.
            continue;
        case PanelImageFolders::NewFolder::impossible:
            // Another UUID would not help where folders cannot be made, so the loop ends here.
            return std::nullopt;
        }
    }
}

bool ImportedPanelIDs::take(const QString& id, bool bringsPictures)
{
    // The set is asked first, as the folder step below changes the disk.
    if (m_taken.contains(id))
        return false;
    // A folder that cannot be made at all is not another panel's: the pictures' writes then
    // fail one by one, as when the folder is missing.
    if (bringsPictures && m_panelImages
        && PanelImageFolders::makeNewFolder(*m_panelImages, id) == PanelImageFolders::NewFolder::taken)
        return false;
    // Recorded only once both checks have passed; a refused id is not added.
    m_taken.insert(id);
    return true;
}
