#pragma once

#include "model/document/QuestionnaireItem.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// One question in the questionnaire items editor: its text on one line with a "Critical" badge
// when it is critical, its answer type below, and the delete button; a divider follows.
class QuestionnaireItemRow : public QWidget {
    Q_OBJECT
public:
    explicit QuestionnaireItemRow(QWidget* parent = nullptr);

    const QuestionnaireItem& item() const { return m_item; }
    void setItem(const QuestionnaireItem& item);

    QPushButton* openButton() const { return m_open; }
    QToolButton* deleteButton() const { return m_delete; }
    QLabel* textLabel() const { return m_text; }
    QLabel* criticalBadge() const { return m_critical; }
    QLabel* answerTypeLabel() const { return m_answerType; }

signals:
    void openClicked(const QuestionnaireItem& item);
    void deleteClicked(const QString& id);

private:
    QPushButton* makeOpenButton();

    QuestionnaireItem m_item;
    QPushButton* m_open = nullptr;
    QToolButton* m_delete = nullptr;
    QLabel* m_text = nullptr;
    QLabel* m_critical = nullptr;
    QLabel* m_answerType = nullptr;
};
