#pragma once

#include <QWidget>

class QLabel;

// Shown in place of the visual picker and the action editor while several buttons are
// selected: how many, and that only colours and sizes can be edited then.
class MultiSelectionNotice : public QWidget {
    Q_OBJECT
public:
    explicit MultiSelectionNotice(QWidget* parent = nullptr);

    void setCount(qsizetype count);
    QString text() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text = nullptr;
};
