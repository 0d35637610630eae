#pragma once

#include "inspector/ButtonActionType.h"

#include <QAbstractButton>

// One row of the action type list: a bar, the type's symbol and its title, marked in the
// accent colour while its type is the chosen one.
class ActionTypeRow : public QAbstractButton {
    Q_OBJECT
public:
    explicit ActionTypeRow(ButtonActionType type, QWidget* parent = nullptr);

    ButtonActionType type() const { return m_type; }
    void setSelected(bool selected);
    bool isSelected() const { return m_selected; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ButtonActionType m_type;
    bool m_selected = false;
};
