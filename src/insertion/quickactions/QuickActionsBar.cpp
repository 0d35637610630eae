#include "insertion/quickactions/QuickActionsBar.h"

#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "insertion/VariablesSystem.h"
#include "insertion/quickactions/QuickActionPickerView.h"
#include "insertion/quickactions/QuickActionPopover.h"
#include "insertion/quickactions/QuickActionSlotButton.h"
#include "insertion/quickactions/QuickActionStorage.h"
#include "model/widgets/PlainToolTip.h"
#include "platform/clock/Clock.h"
#include "platform/permissions/InputPermissions.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QMenu>

QuickActionsBar::QuickActionsBar(QuickActionStorage& storage, QWidget* parent) : QWidget(parent), m_storage(storage)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 8, 20, 8);
    for (int slot = 0; slot < QuickActionStorage::slotCount; ++slot) {
        if (slot > 0)
            row->addStretch(1);
        auto* button = new QuickActionSlotButton(this);
        connect(button, &QAbstractButton::clicked, this, [this, slot] { clicked(slot); });
        connect(button, &QWidget::customContextMenuRequested, this, [this, button, slot](const QPoint& at) {
            QMenu* menu = makeContextMenu(slot, button);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(button->mapToGlobal(at));
        });
        row->addWidget(button, 0, Qt::AlignVCenter);
        m_slots.append(button);
    }
    connect(&m_storage, &QuickActionStorage::actionsChanged, this, &QuickActionsBar::refresh);
    refresh();
}

// An open picker goes first, while the bar can still hear that it was dismissed.
QuickActionsBar::~QuickActionsBar()
{
    delete m_popover;
}

void QuickActionsBar::refresh()
{
    const QList<QuickAction>& actions = m_storage.actions();
    for (int slot = 0; slot < m_slots.size(); ++slot) {
        const QuickActionType kind = actions.at(slot).actionType;
        m_slots[slot]->setKind(kind);
        m_slots[slot]->setToolTip(kind == QuickActionType::none ? QStringLiteral("Set quick action")
                                                                : PlainToolTip::of(slotTitle(kind, slot)));
    }
}

void QuickActionsBar::clicked(int slot)
{
    const QuickAction action = m_storage.actions().at(slot);
    if (action.actionType == QuickActionType::none)
        openPicker(slot);
    else
        perform(action);
}

QMenu* QuickActionsBar::makeContextMenu(int slot, QWidget* parent)
{
    auto* menu = new QMenu(parent);
    if (m_storage.actions().at(slot).actionType == QuickActionType::none) {
        menu->addAction(QStringLiteral("Set Action..."), this, [this, slot] { openPicker(slot); });
        return menu;
    }
    menu->addAction(QStringLiteral("Change Action..."), this, [this, slot] { openPicker(slot); });
    menu->addSeparator();
    menu->addAction(QStringLiteral("Clear Slot"), this, [this, slot] { clearSlot(slot); });
    return menu;
}

QString QuickActionsBar::slotTitle(QuickActionType kind, int slot) const
{
    if (kind.isCustomText()) {
        const QString text = m_storage.customText(slot);
        return text.isEmpty() ? QStringLiteral("Custom (right-click to set)") : text;
    }
    if (kind.usesFile()) {
        const QString path = m_storage.filePath(slot);
        return path.isEmpty() ? kind.label() + QStringLiteral(" (right-click to set file)") : QFileInfo(path).fileName();
    }
    return kind.label();
}

// Stored slots may share an id; the first slot holding it owns the custom text and file path.
int QuickActionsBar::slotOf(const QuickAction& action) const
{
    const QList<QuickAction>& actions = m_storage.actions();
    for (int position = 0; position < actions.size(); ++position) {
        if (actions.at(position).id == action.id)
            return position;
    }
    return 0;
}

void QuickActionsBar::perform(const QuickAction& action)
{
    if (!TextInjector::services().permissions->isProcessTrusted(false))
        return;
    const int slot = slotOf(action);
    QString text;
    switch (action.actionType) {
    case QuickActionType::undo:
        TextInjector::performUndo();
        return;
    case QuickActionType::none:
        return;
    case QuickActionType::imageStamp:
    case QuickActionType::openFile: {
        const QString path = m_storage.filePath(slot);
        if (path.isEmpty())
            return;
        if (action.actionType == QuickActionType::imageStamp)
            TextInjector::pasteImage(path);
        else
            TextInjector::openFile(path);
        return;
    }
    case QuickActionType::custom1:
    case QuickActionType::custom2:
    case QuickActionType::custom3:
        text = m_storage.customText(slot);
        break;
    default:
        // The engine's clock: dates and times are those of the click.
        text = action.actionType.insertedText(TextInjector::services().clock->now());
    }
    if (!text.isEmpty())
        VariablesSystem::processAndInject(text, std::nullopt, false);
}

void QuickActionsBar::setAction(QuickActionType kind, int slot)
{
    if (slot >= 0 && slot < m_storage.actions().size()) {
        m_storage.replaceAction(slot, QuickAction{slot, kind});
        m_storage.save();
    }
    if (m_popover)
        m_popover->close();
}

void QuickActionsBar::clearSlot(int slot)
{
    if (slot < 0 || slot >= m_storage.actions().size())
        return;
    m_storage.replaceAction(slot, QuickAction{slot, QuickActionType::none});
    m_storage.save();
}

void QuickActionsBar::openPicker(int slot)
{
    if (m_popover)
        m_popover->close();
    auto* picker = new QuickActionPickerView(m_storage.actions().at(slot).actionType, slot, m_storage,
                                             [this, slot](QuickActionType kind) { setAction(kind, slot); });
    m_popover = new QuickActionPopover(picker, this);
    m_popover->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_popover, &QuickActionPopover::dismissed, this, &QuickActionsBar::pickerDismissed);
    m_editingSlot = slot;
    emit editingSlotChanged();
    m_popover->present();
}

void QuickActionsBar::pickerDismissed()
{
    m_editingSlot.reset();
    refresh();
    emit editingSlotChanged();
}
