/*
 * Logs each request before answering, so dialogs without a prepared answer count too.
 */
#include "platform/filedialog/RecordingFileDialogPresenter.h"

FileDialog::Outcome RecordingFileDialogPresenter::present(const FileDialog::Request& request)
{
    m_requests << request;
    if (m_answers.isEmpty())
        return {};
    return m_answers.takeFirst();
}
