#pragma once

#include "insertion/quickactions/QuickActionType.h"

#include <QAbstractButton>

// One kind in the action picker: its symbol, its label with an optional second line, and a
// check mark on a tinted background when it is the slot's current kind. The whole row clicks.
class QuickActionPickerRow : public QAbstractButton {
    Q_OBJECT
public:
    QuickActionPickerRow(QuickActionType kind, bool isCurrent, const QString& detail, QWidget* parent = nullptr);

    QuickActionType kind() const { return m_kind; }
    bool isCurrent() const { return m_isCurrent; }
    QString detail() const { return m_detail; }
    void setDetail(const QString& detail);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QuickActionType m_kind;
    bool m_isCurrent;
    QString m_detail;
};
