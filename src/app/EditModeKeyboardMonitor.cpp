#include "app/EditModeKeyboardMonitor.h"

#include "store/PanelsStore.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

EditModeKeyboardMonitor::EditModeKeyboardMonitor(PanelsStore& store, QObject* parent)
    : QObject(parent), m_store(&store)
{
    QCoreApplication::instance()->installEventFilter(this);
}

EditModeKeyboardMonitor::~EditModeKeyboardMonitor()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool EditModeKeyboardMonitor::isTextInputFocused()
{
    if (!QApplication::activeWindow())
        return false;
    QWidget* focus = QApplication::focusWidget();
    if (!focus)
        return false;
    if (auto* combo = qobject_cast<QComboBox*>(focus))
        return combo->isEditable();
    return qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
           qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus);
}

void EditModeKeyboardMonitor::nudgeSelection(double dx, double dy)
{
    if (!m_store || m_store->selection().isEmpty())
        return;
    m_store->pushUndo();
    const QSet<QUuid> selection = m_store->selection();
    QList<PanelButton> buttons = m_store->workingButtons();
    for (PanelButton& button : buttons) {
        if (selection.contains(button.id)) {
            button.x += dx;
            button.y += dy;
        }
    }
    m_store->setWorkingButtons(buttons);
    m_store->scheduleCommit(commitDelay);
}

bool EditModeKeyboardMonitor::eventFilter(QObject* watched, QEvent* event)
{
    const bool overriding = event->type() == QEvent::ShortcutOverride;
    if (!overriding && event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    if (!m_store || !m_store->isEditing() || isTextInputFocused())
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Command command = commandFor(*key);
    if (command == Command::none)
        return false;
    if (overriding) {
        // Claimed before any shortcut sees the key; the key press that follows does the work.
        // Escape is left to the shortcuts and dialogs that close with it.
        if (command == Command::escape)
            return false;
        event->accept();
        return true;
    }
    perform(command, key->modifiers().testFlag(Qt::ShiftModifier));
    return command != Command::escape;
}

EditModeKeyboardMonitor::Command EditModeKeyboardMonitor::commandFor(const QKeyEvent& event) const
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & (Qt::ControlModifier | Qt::ShiftModifier);
    const bool controlAlone = modifiers == Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Z:
        if (controlAlone)
            return Command::undo;
        return modifiers == (Qt::ControlModifier | Qt::ShiftModifier) ? Command::redo : Command::none;
    case Qt::Key_A:
        return controlAlone ? Command::selectAll : Command::none;
    case Qt::Key_D: {
        const QWidget* window = QApplication::activeWindow();
        if (window && window->property(keepsControlDProperty).toBool())
            return Command::none;
        return controlAlone ? Command::deselectAll : Command::none;
    }
    case Qt::Key_Escape:
        return Command::escape;
    case Qt::Key_C:
        return controlAlone ? Command::copy : Command::none;
    case Qt::Key_V:
        return controlAlone ? Command::paste : Command::none;
    case Qt::Key_X:
        return controlAlone ? Command::cut : Command::none;
    case Qt::Key_BracketLeft:
        return controlAlone ? Command::movePanelLeft : Command::none;
    case Qt::Key_BracketRight:
        return controlAlone ? Command::movePanelRight : Command::none;
    case Qt::Key_Left:
        return Command::nudgeLeft;
    case Qt::Key_Right:
        return Command::nudgeRight;
    case Qt::Key_Up:
        return Command::nudgeUp;
    case Qt::Key_Down:
        return Command::nudgeDown;
    default:
        return Command::none;
    }
}

void EditModeKeyboardMonitor::perform(Command command, bool shifted)
{
    const double step = shifted ? shiftedNudgeStep : nudgeStep;
    switch (command) {
    case Command::undo:
        return m_store->undoEdit();
    case Command::redo:
        return m_store->redoEdit();
    case Command::selectAll:
        return m_store->selectAll();
    case Command::deselectAll:
    case Command::escape:
        return m_store->deselectAll();
    case Command::copy:
        return m_store->copySelection();
    case Command::paste:
        return m_store->paste(pasteOffset, pasteOffset);
    case Command::cut:
        return m_store->cutSelection();
    case Command::movePanelLeft:
        return m_store->moveSelectedPanelLeft();
    case Command::movePanelRight:
        return m_store->moveSelectedPanelRight();
    case Command::nudgeLeft:
        return nudgeSelection(-step, 0);
    case Command::nudgeRight:
        return nudgeSelection(step, 0);
    case Command::nudgeUp:
        return nudgeSelection(0, -step);
    case Command::nudgeDown:
        return nudgeSelection(0, step);
    case Command::none:
        return;
    }
}
