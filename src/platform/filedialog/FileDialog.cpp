#include "platform/filedialog/FileDialog.h"

#include "platform/filedialog/QtFileDialogPresenter.h"

namespace {

FileDialogPresenter* currentPresenter = nullptr;

} // namespace

FileDialog::Outcome FileDialog::run(const Request& request)
{
    return presenter().present(request);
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
