#pragma once

#include "inspector/InteractiveFindingEditTarget.h"
#include "inspector/SheetSlot.h"
#include "model/document/InteractivePanelSpec.h"

#include <QWidget>

#include <optional>

class FindingFormSheet;
class ItemListRow;
class KeyedRowColumn;
class PanelsStore;
class QLabel;
class QMimeData;
class QToolButton;

// The items of an interactive panel under the panel settings: the count and the Add menu,
// then a row per finding, section heading, section break and image, in their order, which a
// drag between rows changes. Rows are kept by item id and updated in place, so a heading's
// rename field survives every write. Each change is written through the store at once and
// saves the panels file; none is undone.
class FindingsListEditor : public QWidget {
    Q_OBJECT
public:
    explicit FindingsListEditor(PanelsStore& store, QWidget* parent = nullptr);
    ~FindingsListEditor() override;

    void showItems(const QList<PanelItem>& items);

    // Opens the finding form for a new finding; nothing is stored until it is saved.
    void addFinding();
    void addSectionHeading(const QString& title);
    void addSectionBreak();
    void addImageItem(const QString& path);
    void toggleIncluded(const InteractiveFinding& finding);
    // The first item with the finding's id becomes that finding, in its place.
    void replaceFinding(const InteractiveFinding& finding);
    void editFinding(const InteractiveFinding& finding);
    void beginHeadingRename(const QString& id, const QString& title);
    // Stores the rename field's text, exactly as typed, as the heading's title, and ends the rename.
    void commitHeadingRename();
    // Asks for a picture, copies it into the program's images folder and stores its path.
    void chooseItemImage(const QString& itemID);
    void setItemImagePath(const QString& path, const QString& itemID);
    void deleteItem(const QString& id);
    // Remembers the dragged item and gives the drag its payload: the id as plain text.
    QMimeData* beginItemDrag(const QString& id);
    // Moves the item whose drag began last onto `targetID`; whether it moved.
    bool dropItem(const QString& targetID);
    bool moveItem(const std::optional<QString>& draggedID, const QString& targetID);
    // Appends a new finding or replaces the edited one, then closes the form.
    void saveFinding(const InteractiveFinding& finding, const InteractiveFindingEditTarget& target);
    void appendFinding(const InteractiveFinding& finding);

    const std::optional<InteractiveFindingEditTarget>& editingFinding() const { return m_editingFinding; }
    FindingFormSheet* findingSheet() const;
    const std::optional<QString>& editingHeadingID() const { return m_editingHeadingID; }
    const std::optional<QString>& draggingItemID() const { return m_draggingItemID; }
    const std::optional<QString>& dropTargetItemID() const { return m_dropTargetItemID; }

    QLabel* countLabel() const { return m_count; }
    QToolButton* addMenuButton() const { return m_addMenu; }
    QLabel* emptyText() const { return m_emptyText; }
    QList<ItemListRow*> rows() const;

private:
    QWidget* makeHeader();
    ItemListRow* makeRow(const PanelItem& item);
    QWidget* makeContent(const PanelItem& item, const QString& id);
    void showItem(ItemListRow* row, const PanelItem& item);
    void showRenameState();
    void showDropTarget();
    void setDropTarget(const std::optional<QString>& id);
    void headingFocusLeft(const QString& id);
    // Typed into the rename field: held until it is stored.
    void renameEdited(const QString& text, const QObject* field);
    // Stores the rename field's text as the heading's title; the rename goes on.
    void writeHeadingRename();
    void presentFindingForm(const InteractiveFindingEditTarget& target);
    void closeFindingForm();
    // The write pattern of every item edit: `change` returns whether to write.
    void changeItems(const std::function<bool(QList<PanelItem>&)>& change);

    PanelsStore& m_store;
    std::optional<InteractiveFindingEditTarget> m_editingFinding;
    SheetSlot m_sheet;
    std::optional<QString> m_editingHeadingID;
    QString m_editingHeadingText;
    std::optional<QString> m_draggingItemID;
    std::optional<QString> m_dropTargetItemID;

    QLabel* m_count = nullptr;
    QToolButton* m_addMenu = nullptr;
    QLabel* m_emptyText = nullptr;
    KeyedRowColumn* m_rows = nullptr;
};
