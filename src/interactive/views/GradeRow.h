#pragma once

#include "interactive/views/SelectableButton.h"

// One grade of a graded-image finding whose images are missing: a round badge with the grade
// unless values are hidden, the description (or "Grade N"), and a check mark when chosen.
class GradeRow : public SelectableButton {
    Q_OBJECT
public:
    GradeRow(const QString& grade, const QString& description, bool showsValues, QWidget* parent = nullptr);

    QString labelText() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_grade;
    QString m_description;
    bool m_showsValues;
};
