#include "inspector/FindingsListEditor.h"

#include "inspector/FindingRowContent.h"
#include "inspector/FindingsQueries.h"
#include "inspector/HeadingRowContent.h"
#include "inspector/ImageRowContent.h"
#include "inspector/InspectorLabels.h"
#include "inspector/ItemListEdits.h"
#include "inspector/ItemListRow.h"
#include "inspector/KeyedRowColumn.h"
#include "inspector/SelectedPanelSpecs.h"
#include "interactive/editors/FindingFormSheet.h"
#include "interactive/editors/FormWidgets.h"
#include "model/images/ImageImport.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "platform/filedialog/FileDialog.h"
#include "platform/symbols/SymbolImages.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>

namespace {

// A row never changes its kind: an id that comes back as another kind gets a new row.
QString rowKey(const PanelItem& item)
{
    static const QString tags[] = {QStringLiteral("finding:"), QStringLiteral("heading:"), QStringLiteral("break:"),
                                   QStringLiteral("image:")};
    return tags[item.row.index()] + item.id();
}

QWidget* breakLine()
{
    auto* line = new QWidget;
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const QColor barColor = SemanticColors::withOpacity(SemanticColors::secondaryLabel(line->palette()), 0.4);
    auto bar = [&] {
        auto* fill = new QWidget;
        fill->setFixedHeight(1);
        fill->setAutoFillBackground(true);
        QPalette colors = fill->palette();
        colors.setColor(QPalette::Window, barColor);
        fill->setPalette(colors);
        return fill;
    };
    row->addWidget(bar(), 1);
    row->addWidget(InspectorLabels::secondary(QStringLiteral("Break"), SystemFonts::system(9)));
    row->addWidget(bar(), 1);
    return line;
}

} // namespace

FindingsListEditor::FindingsListEditor(PanelsStore& store, QWidget* parent) : QWidget(parent), m_store(store)
{
    QVBoxLayout* column = FormWidgets::stack(this, 0);
    column->addWidget(makeHeader());
    m_emptyText = InspectorLabels::secondary(QStringLiteral("No items yet \u2014 use Add to get started."),
                                             SystemFonts::caption());
    m_emptyText->setContentsMargins(0, 8, 0, 8);
    column->addWidget(m_emptyText);
    m_rows = new KeyedRowColumn(0);
    column->addWidget(m_rows);
}

FindingsListEditor::~FindingsListEditor()
{
    m_store.pendingEdits().release(this);
}

QWidget* FindingsListEditor::makeHeader()
{
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    m_count = InspectorLabels::secondary(FindingsQueries::countText(0, QStringLiteral("finding")), SystemFonts::caption());
    row->addWidget(m_count);
    row->addStretch();

    m_addMenu = new QToolButton;
    m_addMenu->setText(QStringLiteral("Add"));
    m_addMenu->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_addMenu->setPopupMode(QToolButton::InstantPopup);
    m_addMenu->setIcon(QIcon(SymbolImages::pixmap(QStringLiteral("plus"), QSize(14, 14),
                                                  SemanticColors::primaryLabel(palette()), devicePixelRatioF())));
    auto* menu = new QMenu(m_addMenu);
    menu->addAction(QStringLiteral("Add Finding"), this, &FindingsListEditor::addFinding);
    menu->addSeparator();
    menu->addAction(QStringLiteral("Add Section Heading"), this, [this] { addSectionHeading(QStringLiteral("Section")); });
    menu->addAction(QStringLiteral("Add Section Break"), this, &FindingsListEditor::addSectionBreak);
    menu->addAction(QStringLiteral("Add Image"), this, [this] { addImageItem(QString()); });
    m_addMenu->setMenu(menu);
    row->addWidget(m_addMenu);
    return header;
}

QList<ItemListRow*> FindingsListEditor::rows() const
{
    QList<ItemListRow*> rows;
    for (QWidget* row : m_rows->rows())
        rows << static_cast<ItemListRow*>(row);
    return rows;
}

void FindingsListEditor::showItems(const QList<PanelItem>& items)
{
    InspectorLabels::setText(m_count, FindingsQueries::countText(FindingsQueries::findingCount(items),
                                                                 QStringLiteral("finding")));
    m_emptyText->setVisible(items.isEmpty());
    m_rows->setVisible(!items.isEmpty());
    QStringList keys;
    keys.reserve(items.size());
    for (const PanelItem& item : items)
        keys << rowKey(item);
    m_rows->arrange(keys, [&](qsizetype index) { return makeRow(items.at(index)); });
    const QList<ItemListRow*> shown = rows();
    for (qsizetype index = 0; index < shown.size(); ++index)
        showItem(shown.at(index), items.at(index));
    showRenameState();
    showDropTarget();
}

ItemListRow* FindingsListEditor::makeRow(const PanelItem& item)
{
    const QString id = item.id();
    auto* row = new ItemListRow(
        id, makeContent(item, id), [this](const QString& dragged) { return beginItemDrag(dragged); },
        [this](const QString& target) { return dropItem(target); });
    connect(row, &ItemListRow::deleteClicked, this, &FindingsListEditor::deleteItem);
    connect(row, &ItemListRow::dragEntered, this, [this](const QString& hovered) { setDropTarget(hovered); });
    connect(row, &ItemListRow::dragLeft, this, [this](const QString& left) {
        if (m_dropTargetItemID == left)
            setDropTarget(std::nullopt);
    });
    return row;
}

QWidget* FindingsListEditor::makeContent(const PanelItem& item, const QString& id)
{
    if (std::holds_alternative<InteractiveFinding>(item.row)) {
        auto* content = new FindingRowContent;
        connect(content, &FindingRowContent::includeClicked, this, &FindingsListEditor::toggleIncluded);
        connect(content, &FindingRowContent::editClicked, this, &FindingsListEditor::editFinding);
        return content;
    }
    if (std::holds_alternative<PanelItem::SectionHeading>(item.row)) {
        auto* content = new HeadingRowContent;
        connect(content, &HeadingRowContent::titleClicked, this,
                [this, content, id] { beginHeadingRename(id, content->title()); });
        connect(content, &HeadingRowContent::renameEdited, this,
                [this, content](const QString& text) { renameEdited(text, content->renameField()); });
        connect(content, &HeadingRowContent::renameSubmitted, this, &FindingsListEditor::commitHeadingRename);
        connect(content, &HeadingRowContent::renameFocusLeft, this, [this, id] { headingFocusLeft(id); });
        return content;
    }
    if (std::holds_alternative<PanelItem::Image>(item.row)) {
        auto* content = new ImageRowContent;
        connect(content, &ImageRowContent::chooseClicked, this, [this, id] { chooseItemImage(id); });
        return content;
    }
    return breakLine();
}

void FindingsListEditor::showItem(ItemListRow* row, const PanelItem& item)
{
    if (const auto* finding = std::get_if<InteractiveFinding>(&item.row))
        static_cast<FindingRowContent*>(row->content())->setFinding(*finding);
    else if (const auto* heading = std::get_if<PanelItem::SectionHeading>(&item.row))
        static_cast<HeadingRowContent*>(row->content())->setTitle(heading->title);
    else if (const auto* image = std::get_if<PanelItem::Image>(&item.row))
        static_cast<ImageRowContent*>(row->content())->setImagePath(image->imagePath);
}

void FindingsListEditor::showRenameState()
{
    for (ItemListRow* row : rows()) {
        auto* heading = qobject_cast<HeadingRowContent*>(row->content());
        if (!heading)
            continue;
        const bool renaming = m_editingHeadingID == row->itemID();
        if (renaming && !heading->isRenaming())
            heading->startRename(m_editingHeadingText);
        else if (!renaming)
            heading->endRename();
    }
}

void FindingsListEditor::showDropTarget()
{
    for (ItemListRow* row : rows())
        row->setDropTarget(m_dropTargetItemID == row->itemID());
}

void FindingsListEditor::setDropTarget(const std::optional<QString>& id)
{
    m_dropTargetItemID = id;
    showDropTarget();
}

void FindingsListEditor::changeItems(const std::function<bool(QList<PanelItem>&)>& change)
{
    SelectedPanelSpecs::changeInteractiveSpec(m_store, [&](InteractivePanelSpec& spec) { return change(spec.items); });
}

void FindingsListEditor::addFinding()
{
    presentFindingForm({});
}

void FindingsListEditor::addSectionHeading(const QString& title)
{
    changeItems([&](QList<PanelItem>& items) {
        items.append(PanelItem{PanelItem::SectionHeading{ItemListEdits::newItemID(), title}});
        return true;
    });
}

void FindingsListEditor::addSectionBreak()
{
    changeItems([](QList<PanelItem>& items) {
        items.append(PanelItem{PanelItem::SectionBreak{ItemListEdits::newItemID()}});
        return true;
    });
}

void FindingsListEditor::addImageItem(const QString& path)
{
    changeItems([&](QList<PanelItem>& items) {
        items.append(PanelItem{PanelItem::Image{ItemListEdits::newItemID(), path, std::nullopt}});
        return true;
    });
}

void FindingsListEditor::toggleIncluded(const InteractiveFinding& finding)
{
    InteractiveFinding toggled = finding;
    toggled.includeInOutput = !finding.includeInOutput;
    replaceFinding(toggled);
}

void FindingsListEditor::replaceFinding(const InteractiveFinding& finding)
{
    changeItems([&](QList<PanelItem>& items) { return ItemListEdits::replaceItem(items, finding.id, PanelItem{finding}); });
}

void FindingsListEditor::editFinding(const InteractiveFinding& finding)
{
    presentFindingForm({finding});
}

void FindingsListEditor::beginHeadingRename(const QString& id, const QString& title)
{
    m_editingHeadingID = id;
    m_editingHeadingText = title;
    showRenameState();
}

void FindingsListEditor::commitHeadingRename()
{
    if (!m_editingHeadingID)
        return;
    writeHeadingRename();
    m_editingHeadingID.reset();
    showRenameState();
}

void FindingsListEditor::renameEdited(const QString& text, const QObject* field)
{
    m_editingHeadingText = text;
    m_store.pendingEdits().hold(this, field, [this] {
        if (m_editingHeadingID)
            writeHeadingRename();
    });
}

void FindingsListEditor::writeHeadingRename()
{
    m_store.pendingEdits().release(this);
    const QString id = *m_editingHeadingID;
    const QString title = m_editingHeadingText;
    changeItems([&](QList<PanelItem>& items) {
        return ItemListEdits::replaceItem(items, id, PanelItem{PanelItem::SectionHeading{id, title}});
    });
}

void FindingsListEditor::headingFocusLeft(const QString& id)
{
    // Focus leaving a field whose rename already ended, or moved to another heading, stores nothing.
    if (m_editingHeadingID == id)
        commitHeadingRename();
}

void FindingsListEditor::chooseItemImage(const QString& itemID)
{
    FileDialog::Request request;
    request.title = QStringLiteral("Choose Image");
    request.nameFilters = {imageFileNameFilter()};
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (outcome.locations.isEmpty())
        return;
    setItemImagePath(importImage(outcome.locations.constFirst()), itemID);
}

void FindingsListEditor::setItemImagePath(const QString& path, const QString& itemID)
{
    changeItems([&](QList<PanelItem>& items) {
        return ItemListEdits::replaceItem(items, itemID, PanelItem{PanelItem::Image{itemID, path, std::nullopt}});
    });
}

void FindingsListEditor::deleteItem(const QString& id)
{
    changeItems([&](QList<PanelItem>& items) {
        items.removeIf([&](const PanelItem& item) { return item.id() == id; });
        return true;
    });
}

QMimeData* FindingsListEditor::beginItemDrag(const QString& id)
{
    m_draggingItemID = id;
    auto* payload = new QMimeData;
    payload->setText(id);
    return payload;
}

bool FindingsListEditor::dropItem(const QString& targetID)
{
    const bool moved = moveItem(m_draggingItemID, targetID);
    // The drag no longer hovers over any row, whether or not the drop was taken.
    setDropTarget(std::nullopt);
    return moved;
}

bool FindingsListEditor::moveItem(const std::optional<QString>& draggedID, const QString& targetID)
{
    bool moved = false;
    changeItems([&](QList<PanelItem>& items) { return moved = ItemListEdits::moveItem(items, draggedID, targetID); });
    if (!moved)
        return false;
    m_draggingItemID.reset();
    setDropTarget(std::nullopt);
    return true;
}

void FindingsListEditor::saveFinding(const InteractiveFinding& finding, const InteractiveFindingEditTarget& target)
{
    if (target.existing)
        replaceFinding(finding);
    else
        appendFinding(finding);
    closeFindingForm();
}

void FindingsListEditor::appendFinding(const InteractiveFinding& finding)
{
    changeItems([&](QList<PanelItem>& items) {
        items.append(PanelItem{finding});
        return true;
    });
}

FindingFormSheet* FindingsListEditor::findingSheet() const
{
    return qobject_cast<FindingFormSheet*>(m_sheet.sheet());
}

void FindingsListEditor::presentFindingForm(const InteractiveFindingEditTarget& target)
{
    if (m_sheet.sheet() && m_editingFinding && m_editingFinding->identity() == target.identity())
        return;
    m_editingFinding = target;
    const QStringList categories = FindingsQueries::categoriesInUse(SelectedPanelSpecs::interactiveSpec(m_store));
    m_sheet.open(new FindingFormSheet(
                     target.existing, categories,
                     [this, target](const InteractiveFinding& saved) { saveFinding(saved, target); }, this),
                 [this] { m_editingFinding.reset(); });
}

void FindingsListEditor::closeFindingForm()
{
    m_editingFinding.reset();
    m_sheet.close();
}
