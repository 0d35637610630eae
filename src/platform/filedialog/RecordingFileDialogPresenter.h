#pragma once

#include "platform/filedialog/FileDialogPresenter.h"

#include <QList>

// Answers dialogs from a list given beforehand (cancelled when the list has run out) and
// remembers every dialog shown.
class RecordingFileDialogPresenter final : public FileDialogPresenter {
public:
    FileDialog::Outcome present(const FileDialog::Request& request) override;

    void answerNext(const FileDialog::Outcome& outcome) { m_answers << outcome; }
    void chooseNext(const QString& location) { answerNext({{location}, std::nullopt}); }
    QList<FileDialog::Request> requests() const { return m_requests; }

private:
    QList<FileDialog::Outcome> m_answers;
    QList<FileDialog::Request> m_requests;
};
