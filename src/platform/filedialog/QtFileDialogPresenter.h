#pragma once

#include "platform/filedialog/FileDialogPresenter.h"

// Dialogs as application-modal QFileDialogs in front of the window of ours that is in front.
class QtFileDialogPresenter final : public FileDialogPresenter {
public:
    FileDialog::Outcome present(const FileDialog::Request& request) override;
};
