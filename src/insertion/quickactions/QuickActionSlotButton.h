#pragma once

#include "insertion/quickactions/QuickActionType.h"

#include <QAbstractButton>

// The round face of one quick-action slot: the kind's symbol on the control background, or a
// faint dashed plus when the slot is empty.
class QuickActionSlotButton : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int diameter = 32;

    explicit QuickActionSlotButton(QWidget* parent = nullptr);

    void setKind(QuickActionType kind);
    QuickActionType kind() const { return m_kind; }

    QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuickActionType m_kind = QuickActionType::none;
};
