#include "library/widgets/TemplateArea.h"

#include "library/FlowLayout.h"
#include "library/widgets/ButtonTemplateRow.h"

#include <QEvent>

#include <algorithm>

TemplateArea::TemplateArea(InsertAction onInsert, QWidget* parent)
    : QWidget(parent), m_onInsert(std::move(onInsert))
{
}

void TemplateArea::showTemplates(const QList<ButtonTemplate>& templates, bool isButtonMode, ButtonSize buttonSize)
{
    clearRows();
    m_templates = templates;
    m_isButtonMode = isButtonMode;
    m_buttonSize = buttonSize;
    relayout();
}

void TemplateArea::clearRows()
{
    qDeleteAll(m_rows);
    m_rows.clear();
}

void TemplateArea::relayout()
{
    m_frames.clear();
    m_frames.reserve(m_templates.size());
    const int inner = std::max(0, width() - 2 * padding);
    if (m_isButtonMode) {
        const QList<QSizeF> sizes(m_templates.size(),
                                  QSizeF(ButtonTemplateRow::slotWidth, ButtonSizes::height(m_buttonSize)));
        for (const QRectF& frame : FlowLayout(spacing).placeSubviews(QRectF(padding, padding, inner, 0), sizes))
            m_frames.append(frame.toRect());
    } else {
        const int columnWidth = std::max(10, (inner - (columns - 1) * spacing) / columns);
        for (qsizetype i = 0; i < m_templates.size(); ++i) {
            const int column = int(i % columns);
            const int row = int(i / columns);
            m_frames.append(QRect(padding + column * (columnWidth + spacing), padding + row * (cardHeight + spacing),
                                  columnWidth, cardHeight));
        }
    }
    const int contentHeight = m_frames.isEmpty() ? 0 : m_frames.last().bottom() + 1 + padding;
    setMinimumHeight(contentHeight);
    for (auto it = m_rows.begin(); it != m_rows.end(); ++it)
        it.value()->setGeometry(m_frames[it.key()]);
    makeVisibleRows();
}

void TemplateArea::makeVisibleRows()
{
    // The scroll area moves this widget inside its viewport; what shows is the viewport's rect.
    const QRect visible = parentWidget() ? QRect(-pos(), parentWidget()->size()) : rect();
    for (qsizetype i = 0; i < m_frames.size(); ++i) {
        if (!m_frames[i].intersects(visible) || m_rows.contains(i))
            continue;
        auto* row = new ButtonTemplateRow(m_templates[i], m_isButtonMode, m_buttonSize, m_onInsert, this);
        row->setGeometry(m_frames[i]);
        row->show();
        m_rows.insert(i, row);
    }
}

void TemplateArea::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

// The viewport may grow without this widget changing (when it is taller than both), and then
// more rows come into view.
bool TemplateArea::event(QEvent* event)
{
    if (event->type() == QEvent::ParentAboutToChange && parentWidget())
        parentWidget()->removeEventFilter(this);
    if (event->type() == QEvent::ParentChange && parentWidget())
        parentWidget()->installEventFilter(this);
    return QWidget::event(event);
}

bool TemplateArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        makeVisibleRows();
    return QWidget::eventFilter(watched, event);
}

void TemplateArea::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    makeVisibleRows();
}
