#pragma once

#include "app/updates/AppcastItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The update feed: an RSS document whose items each describe a release by an enclosure with a
// version attribute (or a version element of the item).
class Appcast {
public:
    // The items of the feed's default channel that carry a valid version; none with the reason
    // in `error` when the bytes are no RSS feed.
    static std::optional<QList<AppcastItem>> parse(const QByteArray& bytes, QString* error);
    // The item with the highest version above `current`; none when there is none.
    static std::optional<AppcastItem> newestAbove(const QList<AppcastItem>& items, const QString& current);
    // Compares dotted versions of whole numbers of any length; -1, 0 or 1. Versions that are
    // not of that form are invalid and never compared.
    static int compareVersions(const QString& a, const QString& b);
    static bool isValidVersion(const QString& version);
};
