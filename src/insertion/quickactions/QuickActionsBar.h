#pragma once

#include "insertion/quickactions/QuickAction.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QMenu;
class QuickActionPopover;
class QuickActionSlotButton;
class QuickActionStorage;

// The row of six round quick-action slots. A click runs the slot through the insertion engine
// (or opens the picker on an empty slot); the context menu changes or clears it in a popover
// picker. Every change is saved at once.
class QuickActionsBar : public QWidget {
    Q_OBJECT
public:
    explicit QuickActionsBar(QuickActionStorage& storage, QWidget* parent = nullptr);
    ~QuickActionsBar() override;

    // Runs the slot: undo, an image paste, a file to open, or its text through the variables.
    // Does nothing at all without permission to send keystrokes.
    void perform(const QuickAction& action);
    // The picker's choice: assigns the kind to the slot, saves and closes the picker.
    void setAction(QuickActionType kind, int slot);
    void clearSlot(int slot);
    // The slot's tooltip.
    QString slotTitle(QuickActionType kind, int slot) const;

    // Opens the picker for the slot, anchored to the whole bar.
    void openPicker(int slot);
    // The slot whose picker is open.
    std::optional<int> editingSlot() const { return m_editingSlot; }
    // The slot's context menu, ready to be shown.
    QMenu* makeContextMenu(int slot, QWidget* parent);

signals:
    void editingSlotChanged();

private:
    void refresh();
    void clicked(int slot);
    void pickerDismissed();
    int slotOf(const QuickAction& action) const;

    QuickActionStorage& m_storage;
    QList<QuickActionSlotButton*> m_slots;
    std::optional<int> m_editingSlot;
    QPointer<QuickActionPopover> m_popover;
};
