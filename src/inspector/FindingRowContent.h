#pragma once

#include "model/document/InteractiveFinding.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QToolButton;

// A finding's part of its row in the findings list: the include box, then the finding's name
// with its critical marker over the implication summary, which opens the finding form.
class FindingRowContent : public QWidget {
    Q_OBJECT
public:
    explicit FindingRowContent(QWidget* parent = nullptr);

    const InteractiveFinding& finding() const { return m_finding; }
    // Updates the row in place; nothing changes when the finding is the one shown.
    void setFinding(const InteractiveFinding& finding);

    QToolButton* includeButton() const { return m_include; }
    QPushButton* editButton() const { return m_edit; }
    QLabel* nameLabel() const { return m_name; }
    QLabel* criticalMarker() const { return m_critical; }
    QLabel* summaryLabel() const { return m_summary; }

signals:
    void includeClicked(const InteractiveFinding& finding);
    void editClicked(const InteractiveFinding& finding);

private:
    QPushButton* makeEditButton();
    void showInclusion(bool included);

    InteractiveFinding m_finding;
    bool m_shown = false;
    QToolButton* m_include = nullptr;
    QPushButton* m_edit = nullptr;
    QLabel* m_name = nullptr;
    QLabel* m_critical = nullptr;
    QLabel* m_summary = nullptr;
};
