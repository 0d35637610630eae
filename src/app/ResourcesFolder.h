#pragma once

#include <QString>

#include <optional>

// The folder of files shipped with the program (the starter panels among them): "resources"
// beside the executable in a build tree, "share/vantrel" beside its "bin" folder once installed.
class ResourcesFolder {
public:
    // The first of the two that exists, or none.
    static std::optional<QString> location();
    // The same search from another executable folder.
    static std::optional<QString> locationFor(const QString& executableFolder);
};
