#include "platform/alert/RecordingAlertPresenter.h"

QString RecordingAlertPresenter::present(const Alert::Request& request)
{
    m_requests << request;
    if (!m_answers.isEmpty())
        return m_answers.takeFirst();
    return request.buttons.value(0);
}
