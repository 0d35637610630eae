#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class FileDialogPresenter;

// Every open and save dialog of the program goes through here, so tests can answer dialogs
// beforehand and no test ever waits on a modal window.
class FileDialog {
public:
    enum class Mode { open, save };

    struct Request {
        Mode mode = Mode::open;
        QString title;
        // Save dialogs: the file name offered, and the extension (without its dot) a name typed
        // without any extension is given.
        QString proposedName;
        QString defaultSuffix;
        // The folder the dialog opens in; when empty, the folder of the location last chosen
        // in such a dialog, else the home folder (never the program's working folder).
        QString directory;
        // Name filters as QFileDialog takes them, the first one chosen.
        QStringList nameFilters;
        bool allowsCreatingFolders = false;
        // The text of the accepting button; the dialog's own when empty.
        QString acceptLabel;
    };

    // What the dialog gave: the chosen locations (empty when cancelled), or why it failed.
    struct Outcome {
        QStringList locations;
        std::optional<QString> error;
    };

    static Outcome run(const Request& request);

    static void use(FileDialogPresenter& presenter);
    static FileDialogPresenter& presenter();
};
