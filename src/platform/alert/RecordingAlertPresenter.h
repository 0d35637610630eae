#pragma once

#include "platform/alert/AlertPresenter.h"

#include <QList>

// Answers alerts from a list given beforehand (the first button when the list has run out)
// and remembers every alert shown.
class RecordingAlertPresenter final : public AlertPresenter {
public:
    QString present(const Alert::Request& request) override;

    void answerNext(const QString& button) { m_answers << button; }
    QList<Alert::Request> requests() const { return m_requests; }

private:
    QStringList m_answers;
    QList<Alert::Request> m_requests;
};
