#pragma once

#include <QAbstractButton>

// A plain, self-drawn button that shows whether it stands for the current answer.
class SelectableButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit SelectableButton(QWidget* parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

private:
    bool m_selected = false;
};
