#pragma once

#include "insertion/quickactions/QuickAction.h"

#include <QList>
#include <QObject>

class UserDefaults;

// The six quick-action slots and, per slot number, the slot's custom text and file path.
// The slots are read from the user defaults once, when the storage is made; main thread only.
class QuickActionStorage : public QObject {
    Q_OBJECT
public:
    static constexpr int slotCount = 6;
    static const QString storageKey; // "quickActions"

    explicit QuickActionStorage(UserDefaults& defaults, QObject* parent = nullptr);

    // The program's one storage, over the standard user defaults; made on first use.
    static QuickActionStorage& shared();
    static QList<QuickAction> defaultActions();

    // Always six, in slot order.
    const QList<QuickAction>& actions() const { return m_actions; }
    // Replaces the action at `position` (0 to 5) and notifies; a position out of range does nothing.
    void replaceAction(int position, const QuickAction& action);
    // Writes the six slots to the user defaults.
    void save();

    // The per-slot values go straight to the user defaults and notify nothing.
    QString customText(int slot) const;
    void setCustomText(const QString& text, int slot);
    QString filePath(int slot) const;
    void setFilePath(const QString& path, int slot);

signals:
    void actionsChanged();

private:
    void load();

    UserDefaults& m_defaults;
    QList<QuickAction> m_actions;
};
