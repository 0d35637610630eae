#include "platform/filedialog/FileDialog.h"

#include "platform/filedialog/QtFileDialogPresenter.h"

#include <QDir>
#include <QFileInfo>

namespace {

FileDialogPresenter* currentPresenter = nullptr;
// The folder of the location last chosen in a dialog that had no folder of its own.
QString lastFolder;

} // namespace

FileDialog::Outcome FileDialog::run(const Request& request)
{
    Request shown = request;
    const bool hasOwnFolder = !request.directory.isEmpty();
    if (!hasOwnFolder)
        shown.directory = QFileInfo(lastFolder).isDir() ? lastFolder : QDir::homePath();
    Outcome outcome = presenter().present(shown);
    // The desktop's own dialog may leave the name as typed.
    if (request.mode == Mode::save && !request.defaultSuffix.isEmpty()) {
        for (QString& location : outcome.locations) {
            if (!QFileInfo(location).fileName().contains(QLatin1Char('.')))
                location += QLatin1Char('.') + request.defaultSuffix;
        }
    }
    if (!hasOwnFolder && !outcome.locations.isEmpty())
        lastFolder = QFileInfo(outcome.locations.first()).absolutePath();
    return outcome;
}

void FileDialog::use(FileDialogPresenter& presenter)
{
    currentPresenter = &presenter;
}

FileDialogPresenter& FileDialog::presenter()
{
    static QtFileDialogPresenter dialogs;
    return currentPresenter ? *currentPresenter : dialogs;
}
