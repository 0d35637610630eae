#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

// The rows of a list in the inspector, kept by key from one showing to the next so that a
// row's widgets, and a field being typed in, survive every change of the list around them.
class KeyedRowColumn : public QWidget {
    Q_OBJECT
public:
    explicit KeyedRowColumn(int spacing, QWidget* parent = nullptr);

    // One row per key, in order. A row whose key is listed again is moved, not made again; a
    // key listed twice gets a row for each time; rows for new keys come from `make`, given the
    // key's position; rows whose key is gone are deleted.
    void arrange(const QStringList& keys, const std::function<QWidget*(qsizetype)>& make);

    const QList<QWidget*>& rows() const { return m_rows; }

private:
    void removeRows(const QList<QWidget*>& rows);
    void placeInOrder();

    QVBoxLayout* m_layout;
    QStringList m_keys;
    QList<QWidget*> m_rows;
};
