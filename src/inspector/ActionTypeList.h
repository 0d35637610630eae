#pragma once

#include "inspector/ButtonActionType.h"

#include <QList>
#include <QWidget>

class ActionTypeRow;

// The four action types, one row each, the chosen one marked. A click asks for its type; the
// list only shows what it is told.
class ActionTypeList : public QWidget {
    Q_OBJECT
public:
    explicit ActionTypeList(QWidget* parent = nullptr);

    void setCurrent(ButtonActionType type);
    ActionTypeRow* row(ButtonActionType type) const;

signals:
    void typeClicked(ButtonActionType type);

private:
    QList<ActionTypeRow*> m_rows;
};
