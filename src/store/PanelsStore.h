#pragma once

#include "model/document/InteractivePanelSpec.h"
#include "model/document/PanelDefinition.h"
#include "model/document/QuestionnaireSpec.h"
#include "model/toasts/Toast.h"
#include "platform/clock/ScheduledTask.h"
#include "store/BackupManager.h"
#include "store/BatchEditOptions.h"
#include "store/PanelsFile.h"
#include "store/PendingEdits.h"
#include "store/QuickEditSnapshot.h"
#include "store/StoreServices.h"

#include <QFuture>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

struct ButtonTemplate;
class CustomInteractiveSpecs;
class PanelsFileWorker;
struct SaveUnderWay;

// The single owner of every panel while the program runs: the ordered panels, the selected
// panel, the edit-mode working copy and session, the selection, undo and redo, the clipboard,
// and the commands that change them. Every change goes through it; each published property
// signals every assignment, also of an unchanged value. Main thread only.
class PanelsStore : public QObject {
    Q_OBJECT
public:
    struct LoadOutcome {
        // readFailed: a file is there but could not be read (permissions, an I/O error, a
        // folder, a pipe or a device in its place, a dangling link, a size beyond reason).
        enum class Kind { decodeFailed, loaded, noFile, alreadyLoaded, readFailed };
        Kind kind = Kind::noFile;
        // With decodeFailed: the copy just made of the undecodable file, when one could be made:
        // the emergency copy in the backups folder, else "panels.json.damaged-<time>" beside it.
        std::optional<QString> emergencyBackup;
        // With readFailed, and with decodeFailed without a copy: why the file is kept as it is
        // (saving is then off, see saveBlockedReason()).
        QString failure;
    };

    static constexpr double commitDelay = 0.3;
    static constexpr double gridStep = 10;
    static constexpr double minimumButtonSize = 20;
    static constexpr double rowTolerance = 1;
    static constexpr double canvasWidth = 360;
    static constexpr double canvasHeight = 640;
    static constexpr double newButtonWidth = 60;
    static constexpr double newButtonHeight = 30;
    static const QString newButtonColorHex;
    static constexpr qsizetype undoLimit = 50;
    static constexpr int overlapPassLimit = 200;
    static constexpr double defaultFontSize = 14;
    static constexpr double minimumFontSize = 8;
    static constexpr double maximumFontSize = 72;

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
    // By value: callers pass the panel's own id and sheet definition, which a listener of the
    // change may replace while the update is still using them.
    void updateInteractiveSpec(InteractivePanelSpec spec, QString panelID);
    void updateQuestionnaireSpec(QuestionnaireSpec spec, QString panelID);
    // Selects the first panel when none is selected and there is one.
    void selectFirstPanelIfNone();

    // The panels file.
    // The launch load: reads off the main thread and hands the outcome to `done` on the main
    // thread. A second call answers alreadyLoaded at once.
    void initialLoad(std::function<void(LoadOutcome)> done);
    // Reads the file again after a failed launch load, as the launch load does.
    void retryLoad(std::function<void(LoadOutcome)> done);
    // Starts reading the file off the main thread ahead of the launch load, which then takes
    // that read over instead of starting its own. Nothing in the store changes before the launch
    // load hands out its outcome. The read first removes the temporary files that saves killed
    // in earlier runs left beside the file.
    void readAhead();
    bool hasFinishedInitialLoad() const { return m_hasFinishedInitialLoad; }
    // The bytes of an undecodable panels file, as a file of their own in the backups folder;
    // none, with the reason in `error`, when it cannot be made.
    std::optional<QString> makeEmergencyBackup(const QByteArray& bytes, QString* error = nullptr) const;
    // Set when the launch load could not read the file, or could not decode it and keep a
    // copy of it: nothing is written over a file whose content is not safe elsewhere, for the
    // rest of the run unless a later load succeeds.
    const std::optional<QString>& saveBlockedReason() const { return m_saveBlockedReason; }
    // Why the latest save wrote nothing, or which panel it left as it was last saved because
    // the file cannot hold a value in it; none once a save has written everything. The first
    // failure of a streak shows a warning toast, the next whole save clears it.
    const std::optional<QString>& saveFailure() const { return m_saveFailure; }
    // Returns at once: the panels as they are now are encoded and written on a worker thread,
    // and the outcome is applied on the main thread when it is there. Saves are written in the
    // order asked; those asked while one is written become one save of the panels as they are
    // once it is done.
    void save();
    // Blocks until the saves asked for so far are written, and applies their outcome: for those
    // that need the file as the panels are now (the end of the program, a backup, a restore).
    // The customised interactive specifications stored so far are then in the user defaults,
    // whose own writes the caller waits for where it needs them on disk.
    void waitForSaves();
    // A save is being written, or waits for the one being written.
    bool isSaving() const { return m_saveUnderWay != nullptr; }
    // The saves asked for from now on, and the customised interactive specifications stored from
    // now on, wait until `released` is finished, as behind a disk that stops answering.
    void holdSaves(QFuture<void> released);
    // Asks for the snapshot due before a save; it is written on a worker thread while the save
    // goes on, from the file as it was before the save replaces it.
    void backupBeforeSaveIfNeeded(const QString& panelsFile);
    enum class ManualBackup { written, noPanelsFile, failed };
    // A snapshot of the panels file made at the user's request once the saves asked for are
    // written, after the snapshots already asked for, and waited for; nothing is written when
    // there is no panels file yet.
    ManualBackup backupNow();
    // Blocks until the snapshots asked for so far are written.
    void waitForSnapshots();
    // The customised interactive specifications, read from the user defaults at their first use
    // and kept from then on. Storing returns at once: readers here see the new specification at
    // once, and the user defaults get it once it is encoded on a thread of its own.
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
    // The text typed into fields and not confirmed yet.
    PendingEdits& pendingEdits() { return m_pendingEdits; }
    // That text goes into the panels as confirming it would, and the commit it asks for is made
    // at once: before the program ends and before each command the user gives, so that the
    // command acts on the text the user sees.
    void commitPendingEdits();

    // Selection, undo and clipboard of edit mode. The clipboard is the store's own, kept in
    // memory only.
    void selectAll();
    void deselectAll();
    void toggleSelection(const QUuid& buttonID);
    void pushUndo();
    void undoEdit();
    void redoEdit();
    void copySelection();
    void cutSelection();
    // The pasted group keeps its inner layout with its top-left corner at the offsets.
    void paste(double offsetX, double offsetY);

    // Button commands of the selected panel.
    void addButton(const ButtonTemplate& buttonTemplate);
    // A variable's button: `output` is the variable text as written, `label` what it gives now.
    // Always 100 x 40 at (50, 50), in the panel's accent colour or the new-button blue.
    void addButton(const QString& label, const QString& output);
    std::optional<QUuid> addButton(double width, double height);
    void duplicateSelection(double offsetX, double offsetY);
    void deleteSelection();
    void snapToGrid(double step);
    void removeOverlaps(double gap);

    // Panel order: the selected panel swaps places with a neighbour, hidden ones included.
    void moveSelectedPanelLeft();
    void moveSelectedPanelRight();
    bool canMoveSelectedPanelLeft() const;
    bool canMoveSelectedPanelRight() const;

    // Batch edits of the selected buttons.
    void resizeSelection(double width, double height, double gridStep);
    void matchWidth();
    void matchHeight();
    void matchSize();
    // The font size all selected buttons share (14 where none is set), or none.
    std::optional<double> selectedFontSize() const;
    void adjustFontSizeForSelection(double step);
    void setFontSizeForSelection(double size);
    void setColorHexForSelection(const std::optional<QString>& hex, BatchEditOptions options);
    void setTextColorHexForSelection(const std::optional<QString>& hex, BatchEditOptions options);
    void setLabelForSelection(const QString& label, BatchEditOptions options);
    void setImagePathForSelection(const std::optional<QString>& path, BatchEditOptions options);
    void setOutputForSelection(const std::optional<QString>& output, BatchEditOptions options);
    // The same edits of one button, selected or not: a text field writes into the button its
    // text was loaded from, even when the selection moved on before the write. An id that is
    // not among the buttons changes nothing.
    void setLabelForButton(const QUuid& buttonID, const QString& label, BatchEditOptions options);
    void setOutputForButton(const QUuid& buttonID, const std::optional<QString>& output, BatchEditOptions options);
    // The save of the button editor; an empty output or image path is stored as none.
    void updateButton(const QUuid& buttonID, const QString& label, const std::optional<QString>& output,
                      const std::optional<QString>& imagePath);
    // After a group move or resize on the canvas; takes no undo step and asks for no commit.
    void resolveOverlaps(const QSet<QUuid>& movedIDs, QSizeF canvasSize, double step);

    // Quick edits of the context menus: outside edit mode they change the selected panel, save
    // at once and keep an undo stack of their own; in edit mode they work like the commands above.
    QSet<QUuid> contextTargetIDs(const QUuid& buttonID) const;
    void setColor(const QString& hex, const QSet<QUuid>& buttonIDs, bool takeUndoStep);
    void setSize(double width, double height, const QSet<QUuid>& buttonIDs, double gridStep);
    void startFloatingMove(const QUuid& buttonID);
    // The end of a floating drag, with the drag's whole translation.
    void moveFloatingButton(QPointF translation, double gridStep);
    void duplicateButtons(const QSet<QUuid>& buttonIDs, double offsetX, double offsetY);
    void copyButtonsForPaste(const QSet<QUuid>& buttonIDs);
    void paste(QPointF point, double gridStep);
    void deleteButtons(const QSet<QUuid>& buttonIDs);
    void addButton(const QString& label, const std::optional<QString>& output, const std::optional<QString>& imagePath,
                   QPointF point, double gridStep);
    void pushUndoSnapshot();
    void undo();
    bool canUndo() const;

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
    // The saves asked for are written and their outcome applied.
    void savesWritten();

private:
    void selectedPanelDidChange(const std::optional<QString>& newID);
    void appendAndSelect(PanelDefinition panel);
    void startLoad(std::function<void(LoadOutcome)> done);
    LoadOutcome applyLoad(const PanelsFile::ReadResult& result, const QString& path);
    LoadOutcome keepUnloadedFile(LoadOutcome::Kind kind, const QString& failure);
    // A copy of the bytes of a file that failed to decode, before anything may replace it: where
    // it was made, or none, with where it could not be made and why in `failure`.
    std::optional<QString> keepUndecodableFile(const QString& path, const QByteArray& bytes, QString* failure) const;
    // The panels and the file as they are after a load or save, so that a save with nothing
    // new to write (at the end of a session, at termination) does not rewrite the file.
    void rememberPersisted(const QList<PanelDefinition>& panels, const std::optional<PanelsFile::Stamp>& stamp);
    bool isPersisted(const QString& path) const;
    // The file at `panelsFile` opened now, with the panels it holds when they are in memory.
    BackupManager::SnapshotSource snapshotSource(const QString& panelsFile) const;
    void takeSnapshot(const QString& panelsFile, BackupManager::SnapshotReason reason);
    void startSave();
    void finishSave();
    void applySaved(const SaveUnderWay& save);
    // False when the file on disk changed since the last load or save and no copy of it can be
    // made; else the copy to keep before the save, if one is needed, is put in `save`.
    bool keepExternalChange(const QString& path, SaveUnderWay& save);
    void saveSucceeded();
    void saveFailed(const QString& reason);
    void savedWithout(const QList<PanelsFile::Unwritable>& panels);
    void warnOfUnsavedChanges(const QString& reason, const QString& toast);
    qsizetype indexOfPanel(const QString& panelID) const;
    void copyWorkingButtonsIntoSelectedPanel();

    // The buttons a command changes: the working copy in edit mode, else the selected panel's
    // stored buttons, else none.
    QList<PanelButton>* targetButtons();
    // The same buttons to read only: unlike targetButtons(), this never makes the store's own
    // copy of the panel list (which it shares with the panels last loaded or saved).
    const QList<PanelButton>* targetButtonsToRead() const;
    // After targetButtons() changed: the deferred commit in edit mode, else a save at once.
    void commitOrSave();
    void showToast(const QString& message, Toast::Style style);
    enum class MatchedSize { width, height, both };
    void matchSelection(MatchedSize matched);
    void stepThroughHistory(QList<QList<PanelButton>>& from, QList<QList<PanelButton>>& to);
    // Copies of the buttons whose ids are in `ids`, in list order, with new ids and offset onto
    // the store's grid, appended to `buttons`; gives the copies.
    static QList<PanelButton> appendDuplicates(QList<PanelButton>& buttons, const QSet<QUuid>& ids, double offsetX,
                                               double offsetY);
    static QSet<QUuid> idsOf(const QList<PanelButton>& buttons);
    // The box around the clipboard's buttons, from the smallest x and y to the largest right and
    // bottom edges.
    QRectF clipboardBounds() const;
    // The clipboard's buttons with new ids, the group moved so that its box starts at `origin`.
    QList<PanelButton> clipboardCopies(QPointF origin) const;
    // `newSize` gives a selected working button's new font size, or none to leave it.
    void changeSelectedFontSizes(const std::function<std::optional<double>(const PanelButton&)>& newSize);
    void editSelectedButtons(const std::function<void(PanelButton&)>& change, BatchEditOptions options);
    void editButtons(const QSet<QUuid>& ids, const std::function<void(PanelButton&)>& change, BatchEditOptions options);
    bool hasButton(const QUuid& buttonID) const;
    void moveSelectedPanel(int direction);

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
    std::optional<QFuture<PanelsFile::ReadResult>> m_readAhead;
    bool m_hasFinishedInitialLoad = false;
    std::optional<QString> m_saveBlockedReason;
    std::optional<QString> m_saveFailure;
    std::unique_ptr<SaveUnderWay> m_saveUnderWay;
    quint64 m_savesAsked = 0;
    bool m_saveAgain = false;
    QList<PanelDefinition> m_persistedPanels;
    std::optional<PanelsFile::Stamp> m_persistedStamp;
    // The version another program wrote that was last kept in the backups folder.
    std::optional<PanelsFile::Stamp> m_keptExternalStamp;
    std::optional<qsizetype> m_lastPersistedPanelCount;
    ScheduledTask m_persistenceTask;
    PendingEdits m_pendingEdits;
    std::unique_ptr<PanelsFileWorker> m_files;
    std::unique_ptr<CustomInteractiveSpecs> m_customSpecs;
    qint64 m_editSessionID = 0;
    std::optional<QString> m_previousPanelID;
};
