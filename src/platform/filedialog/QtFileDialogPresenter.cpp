/*
 * Builds a fresh QFileDialog from the request, blocks in its own event loop until the user
 * answers, and turns the result into an outcome.
 */
#include "platform/filedialog/QtFileDialogPresenter.h"

#include "platform/alert/MessageBoxAlertPresenter.h"

#include <QFileDialog>

FileDialog::Outcome QtFileDialogPresenter::present(const FileDialog::Request& request)
{
    QFileDialog dialog(MessageBoxAlertPresenter::frontWindow(), request.title);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setNameFilters(request.nameFilters);
    if (!request.directory.isEmpty())
        dialog.setDirectory(request.directory);
    if (request.mode == FileDialog::Mode::save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(request.proposedName);
        // Given before the dialog asks whether to replace a file, so it asks about the file written.
        dialog.setDefaultSuffix(request.defaultSuffix);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // ReadOnly takes away the dialog's means of creating folders, so it is the inverse of the
    // request's flag.
    dialog.setOption(QFileDialog::ReadOnly, !request.allowsCreatingFolders);
    if (!request.acceptLabel.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, request.acceptLabel);
    // Cancelling is no error: the outcome has neither locations nor an error text.
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return {dialog.selectedFiles(), std::nullopt};
}
