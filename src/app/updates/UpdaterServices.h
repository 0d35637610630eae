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
    std::chrono::milliseconds timeout{60000};
    qint64 feedSizeLimit = 1024 * 1024;

    static UpdaterServices program(Clock& clock, UserDefaults& defaults);
};
