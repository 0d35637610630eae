#pragma once

#include "platform/filedialog/FileDialog.h"

// Shows one open or save dialog and answers with what the user chose.
class FileDialogPresenter {
public:
    virtual ~FileDialogPresenter() = default;
    virtual FileDialog::Outcome present(const FileDialog::Request& request) = 0;
};
