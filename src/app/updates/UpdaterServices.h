#pragma once

#include <QString>

#include <chrono>

class Clock;
class NetworkModule;
class UserDefaults;
class Workspace;

// What the updater works with. The program's own in the program; tests hand in a manual clock,
// private defaults, a recording workspace, a feed on a local server and short limits.
struct UpdaterServices {
    Clock& clock;
    UserDefaults& defaults;
    Workspace& workspace;
    NetworkModule& network;
    // The maker's feed, ending in "appcast.xml"; empty when updates are not set up.
    QString feedAddress;
    // The running program's version.
    QString currentVersion;
    // Where an update is saved when it is downloaded automatically.
    QString downloadsFolder;
    // A transfer without data moving for this long ends.
    std::chrono::milliseconds timeout{60000};
    qint64 feedSizeLimit = 1024 * 1024;
    // A look at the feed ends after this long in all, however steadily a slow server sends.
    std::chrono::milliseconds checkTimeLimit{60000};
    // The most a download may take when the feed does not give its size: far above any release.
    qint64 downloadSizeLimit = 512 * 1024 * 1024;
    // Long enough for the program on a slow line.
    std::chrono::milliseconds downloadTimeLimit{std::chrono::hours(1)};

    static UpdaterServices program(Clock& clock, UserDefaults& defaults);
};
