#pragma once

#include "store/StoreServices.h"

#include <QString>

#include <optional>

class QuickActionStorage;

// What the application shell works with: the store's services, the quick-action slots and the
// folder of shipped files. The program's own by default; tests hand in private ones.
struct AppServices {
    StoreServices store;
    QuickActionStorage& quickActions;
    // Where the starter panels are; none when the program was installed without them.
    std::optional<QString> resourcesFolder;

    static AppServices program();
};
