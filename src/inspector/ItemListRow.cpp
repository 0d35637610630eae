#include "inspector/ItemListRow.h"

#include "inspector/InspectorLabels.h"
#include "interactive/editors/FormWidgets.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QToolButton>

ItemListRow::ItemListRow(const QString& id, QWidget* content, DragStart dragStart, Drop drop, QWidget* parent)
    : QWidget(parent), m_id(id), m_content(content), m_dragStart(std::move(dragStart)), m_drop(std::move(drop))
{
    setAcceptDrops(true);
    QVBoxLayout* column = FormWidgets::stack(this, 0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 6, 0, 6);
    line->setSpacing(6);
    const QColor handleTint = SemanticColors::withOpacity(SemanticColors::secondaryLabel(palette()), 0.6);
    line->addWidget(InspectorLabels::symbol(QStringLiteral("line.3.horizontal"), handleTint, 10, 16));
    line->addWidget(content, 1);
    m_delete = InspectorLabels::symbolButton(QStringLiteral("trash"), SemanticColors::withOpacity(Qt::red, 0.7), 16);
    line->addWidget(m_delete);
    column->addLayout(line);
    column->addWidget(FormWidgets::divider());

    connect(m_delete, &QToolButton::clicked, this, [this] { emit deleteClicked(m_id); });
    watchForDrags(this);
}

void ItemListRow::watchForDrags(QWidget* widget)
{
    // Buttons keep the mouse to themselves; the row's labels pass it on to the row. A text
    // field is left alone: dragging in it selects its text.
    for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        button->installEventFilter(this);
}

void ItemListRow::setDropTarget(bool target)
{
    if (m_dropTarget == target)
        return;
    m_dropTarget = target;
    update();
}

bool ItemListRow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        auto* press = static_cast<QMouseEvent*>(event);
        m_pressed = press->button() == Qt::LeftButton;
        m_pressPosition = press->globalPosition().toPoint();
    } else if (event->type() == QEvent::MouseMove) {
        auto* move = static_cast<QMouseEvent*>(event);
        QPointer<QObject> source = watched;
        if (dragIfMoved(move->globalPosition().toPoint(), move->buttons())) {
            // The button the drag started on must not stay pressed or click afterwards.
            if (auto* button = qobject_cast<QAbstractButton*>(source.data()))
                button->setDown(false);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ItemListRow::mousePressEvent(QMouseEvent* event)
{
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPosition = event->globalPosition().toPoint();
}

void ItemListRow::mouseMoveEvent(QMouseEvent* event)
{
    dragIfMoved(event->globalPosition().toPoint(), event->buttons());
}

bool ItemListRow::dragIfMoved(const QPoint& globalPosition, Qt::MouseButtons buttons)
{
    if (!m_pressed || !(buttons & Qt::LeftButton) ||
        (globalPosition - m_pressPosition).manhattanLength() < QApplication::startDragDistance())
        return false;
    m_pressed = false;
    auto* drag = new QDrag(this);
    drag->setMimeData(m_dragStart(m_id));
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
    return true;
}

void ItemListRow::dragEnterEvent(QDragEnterEvent* event)
{
    if (!event->mimeData()->hasText())
        return;
    event->acceptProposedAction();
    emit dragEntered(m_id);
}

void ItemListRow::dragLeaveEvent(QDragLeaveEvent*)
{
    emit dragLeft(m_id);
}

void ItemListRow::dropEvent(QDropEvent* event)
{
    // The move is decided by the row the drag began on, not by the dropped text.
    if (m_drop(m_id))
        event->acceptProposedAction();
    else
        event->ignore();
}

void ItemListRow::paintEvent(QPaintEvent*)
{
    if (!m_dropTarget)
        return;
    QPainter painter(this);
    painter.fillRect(rect(), SemanticColors::withOpacity(SemanticColors::accent(palette()), 0.08));
}
