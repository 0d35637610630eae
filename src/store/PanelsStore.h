#pragma once

#include "model/document/InteractivePanelSpec.h"
#include "model/document/PanelDefinition.h"
#include "model/document/QuestionnaireSpec.h"
#include "platform/clock/ScheduledTask.h"
#include "store/PanelsFile.h"
#include "store/QuickEditSnapshot.h"
#include "store/StoreServices.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

// The single owner of every panel while the program runs: the ordered panels, the selected
// panel, the edit-mode working copy and session, the selection, undo and redo, the clipboard,
// and the commands that change them. Every change goes through it; each published property
// signals every assignment, also of an unchanged value. Main thread only.
class PanelsStore : public QObject {
    Q_OBJECT
public:
    struct LoadOutcome {
        enum class Kind { decodeFailed, loaded, noFile, alreadyLoaded };
        Kind kind = Kind::noFile;
        // With decodeFailed: the emergency copy of the unreadable file, when one could be made.
        std::optional<QString> emergencyBackup;
    };

    static constexpr double commitDelay = 0.3;
    static constexpr double gridStep = 10;
    static constexpr double minimumButtonSize = 20;
    static constexpr double rowTolerance = 1;

    explicit PanelsStore(StoreServices services = StoreServices::program(), QObject* parent = nullptr);
    ~PanelsStore() override;

    // Published properties.
    const QList<PanelDefinition>& panels() const { return m_panels; }
    void setPanels(const QList<PanelDefinition>& panels);
    const std::optional<QString>& selectedPanelID() const { return m_selectedPanelID; }
    // Runs the change-of-panel handling before the new id is stored.
    void setSelectedPanelID(const std::optional<QString>& id);
    const QList<PanelButton>& workingButtons() const { return m_workingButtons; }
    void setWorkingButtons(const QList<PanelButton>& buttons);
    const QSet<QUuid>& selection() const { return m_selection; }
    void setSelection(const QSet<QUuid>& selection);
    bool isEditing() const { return m_isEditing; }
    void setEditing(bool editing);
    const QList<PanelButton>& clipboard() const { return m_clipboard; }
    void setClipboard(const QList<PanelButton>& buttons);
    const std::optional<QUuid>& lastEditedButtonID() const { return m_lastEditedButtonID; }
    void setLastEditedButtonID(const std::optional<QUuid>& id);
    bool suppressInspectorOpen() const { return m_suppressInspectorOpen; }
    void setSuppressInspectorOpen(bool suppress);
    const QList<QList<PanelButton>>& undoStack() const { return m_undoStack; }
    void setUndoStack(const QList<QList<PanelButton>>& stack);
    const QList<QList<PanelButton>>& redoStack() const { return m_redoStack; }
    void setRedoStack(const QList<QList<PanelButton>>& stack);
    const QList<QuickEditSnapshot>& quickEditUndoStack() const { return m_quickEditUndoStack; }
    void setQuickEditUndoStack(const QList<QuickEditSnapshot>& stack);
    const std::optional<QUuid>& floatingButtonID() const { return m_floatingButtonID; }
    void setFloatingButtonID(const std::optional<QUuid>& id);

    // Last pointer position over the canvas, in canvas points.
    QPointF lastCanvasPointer;

    // Derived queries.
    std::optional<PanelDefinition> selectedPanel() const;
    std::optional<qsizetype> selectedPanelIndex() const;
    // "3 of 7", or "—" without a selected panel.
    QString selectedPanelPositionText() const;

    // Panel-level commands; each saves at once.
    void addPanel();
    void addInteractivePanel();
    void deleteSelectedPanel();
    void renameSelectedPanel(const QString& title);
    void setSelectedPanelAccent(const QString& hex);
    void setPanelVisibleInNavigation(const QString& panelID, bool visible);
    void updateInteractiveSpec(const InteractivePanelSpec& spec, const QString& panelID);
    void updateQuestionnaireSpec(const QuestionnaireSpec& spec, const QString& panelID);

    // The panels file.
    // The launch load: reads off the main thread and hands the outcome to `done` on the main
    // thread. A second call answers alreadyLoaded at once.
    void initialLoad(std::function<void(LoadOutcome)> done);
    bool hasFinishedInitialLoad() const { return m_hasFinishedInitialLoad; }
    std::optional<QString> makeEmergencyBackup(const QString& panelsFile) const;
    void save();
    void backupBeforeSaveIfNeeded(const QString& panelsFile);
    void backupNow();
    std::optional<InteractivePanelSpec> customInteractiveSpec(const QString& panelID) const;
    void storeCustomInteractiveSpec(const InteractivePanelSpec& spec, const QString& panelID);
    bool applyCustomInteractiveSpec(const QString& panelID);
    void reconcileInteractiveSpecs();

    // The edit session.
    void beginEditSession();
    void endEditSession();
    void scheduleCommit(double delaySeconds = commitDelay);
    void commitWorkingButtons();
    void reloadWorkingButtons();
    static QList<PanelButton> normalizedButtons(const QList<PanelButton>& buttons, double gridStep, double rowTolerance);
    qint64 editSessionID() const { return m_editSessionID; }
    bool hasPendingCommit() const { return m_persistenceTask.isPending(); }
    void cancelPendingCommit();

signals:
    void panelsChanged();
    void selectedPanelIDChanged();
    void workingButtonsChanged();
    void selectionChanged();
    void isEditingChanged();
    void clipboardChanged();
    void lastEditedButtonIDChanged();
    void suppressInspectorOpenChanged();
    void undoStackChanged();
    void redoStackChanged();
    void quickEditUndoStackChanged();
    void floatingButtonIDChanged();

private:
    void selectedPanelDidChange(const std::optional<QString>& newID);
    void appendAndSelect(PanelDefinition panel);
    LoadOutcome applyLoad(const PanelsFile::ReadResult& result, const QString& path);
    qsizetype indexOfPanel(const QString& panelID) const;
    void copyWorkingButtonsIntoSelectedPanel();
    std::optional<QMap<QString, InteractivePanelSpec>> storedCustomSpecs() const;

    StoreServices m_services;

    QList<PanelDefinition> m_panels;
    std::optional<QString> m_selectedPanelID;
    QList<PanelButton> m_workingButtons;
    QSet<QUuid> m_selection;
    bool m_isEditing = false;
    QList<PanelButton> m_clipboard;
    std::optional<QUuid> m_lastEditedButtonID;
    bool m_suppressInspectorOpen = false;
    QList<QList<PanelButton>> m_undoStack;
    QList<QList<PanelButton>> m_redoStack;
    QList<QuickEditSnapshot> m_quickEditUndoStack;
    std::optional<QUuid> m_floatingButtonID;

    bool m_didInitialLoad = false;
    bool m_hasFinishedInitialLoad = false;
    std::optional<qsizetype> m_lastPersistedPanelCount;
    ScheduledTask m_persistenceTask;
    qint64 m_editSessionID = 0;
    std::optional<QString> m_previousPanelID;
};
