#pragma once

#include <QString>
#include <QUrl>

// One release listed in the update feed.
struct AppcastItem {
    QString title;
    // The version compared against the running program's.
    QString version;
    // What the user is shown; the version when the feed names none.
    QString displayVersion;
    // The release's download; may be empty when the item only links to a page.
    QUrl downloadUrl;
    // The download's size in bytes as the feed gives it; -1 when it gives none.
    qint64 length = -1;
    // A page about the release; may be empty.
    QUrl link;
};
