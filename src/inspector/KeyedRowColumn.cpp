#include "inspector/KeyedRowColumn.h"

#include <QBoxLayout>
#include <QHash>
#include <QWidget>

KeyedRowColumn::KeyedRowColumn(int spacing, QWidget* parent) : QWidget(parent), m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(spacing);
}

void KeyedRowColumn::arrange(const QStringList& keys, const std::function<QWidget*(qsizetype)>& make)
{
    if (keys == m_keys)
        return;
    QHash<QString, QList<QWidget*>> kept;
    for (qsizetype index = 0; index < m_rows.size(); ++index)
        kept[m_keys.at(index)].append(m_rows.at(index));

    QList<QWidget*> rows;
    rows.reserve(keys.size());
    for (qsizetype index = 0; index < keys.size(); ++index) {
        QList<QWidget*>& candidates = kept[keys.at(index)];
        rows.append(candidates.isEmpty() ? make(index) : candidates.takeFirst());
    }
    QList<QWidget*> gone;
    for (const QList<QWidget*>& left : std::as_const(kept))
        gone += left;

    m_keys = keys;
    m_rows = rows;
    // One repaint once every row is in place, not one per row moved or made.
    setUpdatesEnabled(false);
    removeRows(gone);
    placeInOrder();
    setUpdatesEnabled(true);
}

void KeyedRowColumn::removeRows(const QList<QWidget*>& rows)
{
    for (QWidget* row : rows) {
        m_layout->removeWidget(row);
        // Later, because the click that removed the row may have come from one of its buttons.
        row->hide();
        row->deleteLater();
    }
}

void KeyedRowColumn::placeInOrder()
{
    for (qsizetype index = 0; index < m_rows.size(); ++index) {
        QWidget* row = m_rows.at(index);
        const int at = m_layout->indexOf(row);
        if (at == index)
            continue;
        if (at >= 0)
            m_layout->removeWidget(row);
        m_layout->insertWidget(int(index), row);
        // At once, not a turn of the event loop later as a layout would.
        if (at < 0)
            row->show();
    }
}
