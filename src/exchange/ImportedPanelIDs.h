#pragma once

#include <QSet>
#include <QString>

#include <optional>

// Chooses the ids of the panels an import adds, away from the main thread: ids that no panel
// of the store had when the import began and no panel added before in the same import has.
// A panel that brings pictures also gets a picture folder that no other panel's pictures use:
// its id skips every id whose folder exists, and the folder is made as the id is chosen, so
// that an import running at the same time cannot choose it too.
class ImportedPanelIDs {
public:
    ImportedPanelIDs(QSet<QString> taken, std::optional<QString> panelImages);

    // `wanted`, else `wanted` followed by "-2", "-3", … (the first that is free).
    QString unique(const QString& wanted, bool bringsPictures);
    // The text of a new UUID.
    QString fresh(bool bringsPictures);
    // A new UUID's text whose picture folder has just been made; none when it cannot be made.
    std::optional<QString> freshWithFolder();

private:
    // Takes `id` when it is free (its folder made when the panel brings pictures).
    bool take(const QString& id, bool bringsPictures);

    QSet<QString> m_taken;
    std::optional<QString> m_panelImages;
};
