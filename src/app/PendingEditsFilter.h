#pragma once

#include <QObject>
#include <QPointer>

class PanelsStore;

// Text typed into a field and not yet confirmed goes into the panels before the user's next
// command acts on them: every shortcut, and every click, key press and drop that is not part of
// the typing (in the field, inside it, or passed up from it), first has the store commit the
// pending edits. One application-wide filter, so a new menu item, window or shortcut is covered
// without asking for it.
class PendingEditsFilter : public QObject {
    Q_OBJECT
public:
    // Installs itself on the application until it is destroyed. A filter installed later sees
    // each event before this one does, so it is installed after the others that act on keys.
    explicit PendingEditsFilter(PanelsStore& store, QObject* parent = nullptr);
    ~PendingEditsFilter() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool startsCommand(const QObject* watched, const QEvent& event) const;

    QPointer<PanelsStore> m_store;
};
