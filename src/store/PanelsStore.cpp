/*
 * Keeps the panel state in memory and carries out the panel-level commands on it. The setters
 * assign and signal but ask for no save, while a command changes m_panels in place, emits
 * panelsChanged() itself and then calls save(). Selection is held as an id and looked up in the
 * list at each use, so it survives reordering and may match no panel. Button commands share
 * targetButtons() and commitOrSave(), which send them to the working copy in edit mode and to the
 * stored panel otherwise.
 */
#include "store/PanelsStore.h"

#include "model/document/DocumentEnums.h"
#include "model/text/UuidText.h"
#include "model/toasts/ToastManager.h"
#include "store/BackupManager.h"
#include "store/CustomInteractiveSpecs.h"
#include "store/PanelsFileWorker.h"
#include "store/SaveUnderWay.h"

#include <QUuid>

// addPanel() writes the same colour as a literal of its own, so changing this constant leaves the
// accent of new panels as it is.
const QString PanelsStore::newButtonColorHex = QStringLiteral("#3B82F6");

// Published properties: every assignment notifies, also when the value is unchanged.

PanelsStore::PanelsStore(StoreServices services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_files(std::make_unique<PanelsFileWorker>())
    , m_customSpecs(std::make_unique<CustomInteractiveSpecs>(services.defaults))
{
}

// Defined here because the header only forward-declares the types held by its unique_ptr members.
// Destroying m_files blocks until the queued snapshots and saves are done.
PanelsStore::~PanelsStore() = default;

void PanelsStore::setPanels(const QList<PanelDefinition>& panels)
{
    // Neither the selection nor the working copy is adjusted to the new list.
    m_panels = panels;
    emit panelsChanged();
}

void PanelsStore::setSelectedPanelID(const std::optional<QString>& id)
{
    // While this runs, m_selectedPanelID still holds the old id and the new one is known only from
    // the argument. It runs for an unchanged id too.
    selectedPanelDidChange(id);
    m_selectedPanelID = id;
    emit selectedPanelIDChanged();
}

void PanelsStore::setWorkingButtons(const QList<PanelButton>& buttons)
{
    m_workingButtons = buttons;
    emit workingButtonsChanged();
}

void PanelsStore::setSelection(const QSet<QUuid>& selection)
{
    m_selection = selection;
    emit selectionChanged();
}

void PanelsStore::setEditing(bool editing)
{
    // From here on targetButtons() and commitOrSave() follow the new mode. The working copy is not
    // filled or committed by this setter.
    m_isEditing = editing;
    emit isEditingChanged();
}

void PanelsStore::setClipboard(const QList<PanelButton>& buttons)
{
    m_clipboard = buttons;
    emit clipboardChanged();
}

void PanelsStore::setLastEditedButtonID(const std::optional<QUuid>& id)
{
    m_lastEditedButtonID = id;
    emit lastEditedButtonIDChanged();
}

void PanelsStore::setSuppressInspectorOpen(bool suppress)
{
    m_suppressInspectorOpen = suppress;
    emit suppressInspectorOpenChanged();
}

void PanelsStore::setUndoStack(const QList<QList<PanelButton>>& stack)
{
    m_undoStack = stack;
    emit undoStackChanged();
}

void PanelsStore::setRedoStack(const QList<QList<PanelButton>>& stack)
{
    m_redoStack = stack;
    emit redoStackChanged();
}

void PanelsStore::setQuickEditUndoStack(const QList<QuickEditSnapshot>& stack)
{
    m_quickEditUndoStack = stack;
    emit quickEditUndoStackChanged();
}

void PanelsStore::setFloatingButtonID(const std::optional<QUuid>& id)
{
    m_floatingButtonID = id;
    emit floatingButtonIDChanged();
}

// Derived queries.

qsizetype PanelsStore::indexOfPanel(const QString& panelID) const
{
    // The first match wins, and -1 means that no panel has the id.
    for (qsizetype index = 0; index < m_panels.size(); ++index) {
        if (m_panels[index].id == panelID)
            return index;
    }
    return -1;
}

std::optional<qsizetype> PanelsStore::selectedPanelIndex() const
{
    if (!m_selectedPanelID)
        return std::nullopt;
    // An id that is no longer in the list gives none, just like no selection, so callers need one
    // check for both.
    const qsizetype index = indexOfPanel(*m_selectedPanelID);
    return index < 0 ? std::nullopt : std::optional<qsizetype>(index);
}

std::optional<PanelDefinition> PanelsStore::selectedPanel() const
{
    const auto index = selectedPanelIndex();
    return index ? std::optional<PanelDefinition>(m_panels[*index]) : std::nullopt;
}

QString PanelsStore::selectedPanelPositionText() const
{
    const auto index = selectedPanelIndex();
    if (!index)
        return QStringLiteral("\u2014");
    return QString::number(*index + 1) + QStringLiteral(" of ") + QString::number(m_panels.size());
}

// The working-copy rule shared by the button commands.

QList<PanelButton>* PanelsStore::targetButtons()
{
    // The pointer leads into the store's own list and holds only until that list is changed or
    // replaced. Writing through it signals nothing, which is why commitOrSave() has to follow.
    if (m_isEditing)
        return &m_workingButtons;
    const auto index = selectedPanelIndex();
    return index ? &m_panels[*index].buttons : nullptr;
}

const QList<PanelButton>* PanelsStore::targetButtonsToRead() const
{
    if (m_isEditing)
        return &m_workingButtons;
    const auto index = selectedPanelIndex();
    return index ? &m_panels.at(*index).buttons : nullptr;
}

void PanelsStore::commitOrSave()
{
    if (m_isEditing) {
        emit workingButtonsChanged();
        // The commit is deferred by 0.3 s in edit mode; outside it the stored panel has already
        // changed and is saved at once.
        scheduleCommit(commitDelay);
        return;
    }
    emit panelsChanged();
    save();
}

QSet<QUuid> PanelsStore::idsOf(const QList<PanelButton>& buttons)
{
    QSet<QUuid> ids;
    for (const PanelButton& button : buttons)
        ids.insert(button.id);
    return ids;
}

void PanelsStore::showToast(const QString& message, Toast::Style style)
{
    m_services.toasts.show(message, style, 3.0);
}

// Panel-level commands.

void PanelsStore::appendAndSelect(PanelDefinition panel)
{
    // Taken before the move, which may leave panel.id empty. The panel is then appended before it
    // is selected, so that code reacting to the selection finds it in the list.
    const QString id = panel.id;
    m_panels.append(std::move(panel));
    emit panelsChanged();
    setSelectedPanelID(id);
    // Matches the new panel, which has no buttons yet.
    setWorkingButtons({});
    setSelection({});
    setLastEditedButtonID(std::nullopt);
    save();
}

void PanelsStore::addPanel()
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = QStringLiteral("New Panel");
    panel.accentHex = QStringLiteral("#3B82F6");
    panel.kind = PanelKind::standard;
    appendAndSelect(std::move(panel));
}

void PanelsStore::addInteractivePanel()
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = QStringLiteral("New Interactive Panel");
    panel.accentHex = QStringLiteral("#7F77DD");
    panel.kind = PanelKind::interactive;
    // An interactive panel starts with a default specification rather than with none.
    panel.interactiveSpec = InteractivePanelSpec();
    appendAndSelect(std::move(panel));
}

void PanelsStore::deleteSelectedPanel()
{
    // A copy, so its id and content stay valid while the entry is removed from the list below.
    const auto panel = selectedPanel();
    if (!panel)
        return;
    m_services.backups.savePanelVersion(*panel);
    m_panels.removeIf([&](const PanelDefinition& p) { return p.id == panel->id; });
    emit panelsChanged();
    // The first remaining panel is selected, not a neighbour: deleting C from A, B, C selects A.
    // When the last panel goes, nothing is selected.
    setSelectedPanelID(m_panels.isEmpty() ? std::nullopt : std::optional<QString>(m_panels.constFirst().id));
    setSelection({});
    setLastEditedButtonID(std::nullopt);
    // Looked up again after the selection moved, so that the working copy holds the buttons of the
    // panel now selected, or none.
    const auto now = selectedPanel();
    setWorkingButtons(now ? now->buttons : QList<PanelButton>());
    save();
}

void PanelsStore::copyWorkingButtonsIntoSelectedPanel()
{
    const auto index = selectedPanelIndex();
    // In edit mode the newest buttons may still await their deferred commit. Commands that save at
    // once call this first, so that the file gets those buttons with the new title or accent. It
    // emits nothing; the callers signal.
    if (index && m_isEditing && !m_workingButtons.isEmpty())
        m_panels[*index].buttons = m_workingButtons;
}

void PanelsStore::renameSelectedPanel(const QString& title)
{
    const auto index = selectedPanelIndex();
    // An unchanged title returns before any signal or save.
    if (!index || m_panels[*index].title == title)
        return;
    copyWorkingButtonsIntoSelectedPanel();
    m_panels[*index].title = title;
    emit panelsChanged();
    save();
}

void PanelsStore::setSelectedPanelAccent(const QString& hex)
{
    const auto index = selectedPanelIndex();
    if (!index)
        return;
    copyWorkingButtonsIntoSelectedPanel();
    m_panels[*index].accentHex = hex;
    emit panelsChanged();
    save();
}

void PanelsStore::setPanelVisibleInNavigation(const QString& panelID, bool visible)
{
    // An unknown id changes nothing and asks for no save.
    const qsizetype index = indexOfPanel(panelID);
    if (index < 0)
        return;
    m_panels[index].isHiddenFromNavigation = !visible;
    emit panelsChanged();
    // A hidden panel must not stay selected, so the first visible one in list order takes over.
    // With A hidden already, hiding B in A, B, C selects C; if no visible panel is left, the
    // selection becomes none. Showing a panel leaves the selection alone.
    if (!visible && m_selectedPanelID == panelID) {
        std::optional<QString> next;
        for (const PanelDefinition& panel : m_panels) {
            if (!panel.isHiddenFromNavigation && panel.id != panelID) {
                next = panel.id;
                break;
            }
        }
        setSelectedPanelID(next);
    }
    save();
}

void PanelsStore::updateInteractiveSpec(InteractivePanelSpec spec, QString panelID)
{
    const qsizetype index = indexOfPanel(panelID);
    if (index < 0)
        return;
    m_panels[index].interactiveSpec = spec;
    emit panelsChanged();
    save();
    // The specification is also stored under the panel's id apart from the panels file, where
    // customInteractiveSpec() finds it.
    storeCustomInteractiveSpec(spec, panelID);
}

void PanelsStore::selectFirstPanelIfNone()
{
    // Only a missing id counts as no selection; an id that matches no panel is left as it is.
    if (!m_selectedPanelID && !m_panels.isEmpty())
        setSelectedPanelID(m_panels.constFirst().id);
}

void PanelsStore::updateQuestionnaireSpec(QuestionnaireSpec spec, QString panelID)
{
    const qsizetype index = indexOfPanel(panelID);
    if (index < 0)
        return;
    // Unlike an interactive specification, this one is stored in the panel alone.
    m_panels[index].questionnaireSpec = spec;
    emit panelsChanged();
    save();
}
