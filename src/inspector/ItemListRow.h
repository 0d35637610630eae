#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QMimeData;
class QToolButton;

// One row of the findings list around the content of its kind: the drag handle, the content
// and the delete button, with a divider below. The whole row is a drag source, whichever of
// its controls the drag starts on, and a drop target for plain text; what a drag carries and
// what a drop does is the list's business.
class ItemListRow : public QWidget {
    Q_OBJECT
public:
    // Gives the payload of a drag starting on the row with this id.
    using DragStart = std::function<QMimeData*(const QString& id)>;
    // Whether a drop onto the row with this id was taken.
    using Drop = std::function<bool(const QString& targetID)>;

    ItemListRow(const QString& id, QWidget* content, DragStart dragStart, Drop drop, QWidget* parent = nullptr);

    const QString& itemID() const { return m_id; }
    QWidget* content() const { return m_content; }
    QToolButton* deleteButton() const { return m_delete; }
    void setDropTarget(bool target);
    bool isDropTarget() const { return m_dropTarget; }

signals:
    void deleteClicked(const QString& id);
    // A drag hovers over the row, or has left it.
    void dragEntered(const QString& id);
    void dragLeft(const QString& id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void watchForDrags(QWidget* widget);
    // Starts the drag once the pointer has moved far enough with the button held; true when it ran.
    bool dragIfMoved(const QPoint& globalPosition, Qt::MouseButtons buttons);

    QString m_id;
    QWidget* m_content;
    DragStart m_dragStart;
    Drop m_drop;
    QToolButton* m_delete = nullptr;
    QPoint m_pressPosition;
    bool m_pressed = false;
    bool m_dropTarget = false;
};
