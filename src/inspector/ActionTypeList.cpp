#include "inspector/ActionTypeList.h"

#include "inspector/ActionTypeRow.h"

#include <QBoxLayout>

ActionTypeList::ActionTypeList(QWidget* parent) : QWidget(parent)
{
    setFixedWidth(150);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    for (ButtonActionType type : ButtonActionTypes::all()) {
        auto* row = new ActionTypeRow(type, this);
        connect(row, &QAbstractButton::clicked, this, [this, type] { emit typeClicked(type); });
        m_rows.append(row);
        layout->addWidget(row);
    }
    layout->addStretch();
}

void ActionTypeList::setCurrent(ButtonActionType type)
{
    for (ActionTypeRow* row : std::as_const(m_rows))
        row->setSelected(row->type() == type);
}

ActionTypeRow* ActionTypeList::row(ButtonActionType type) const
{
    return m_rows.value(ButtonActionTypes::all().indexOf(type));
}
