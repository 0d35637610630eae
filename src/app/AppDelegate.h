#pragma once

#include "app/AppServices.h"
#include "store/PanelsStore.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class InspectorCoordinator;
class InspectorWindow;
class InspectorWindowPresenter;
class MainPanelWindow;
class MainView;
class PendingEditsFilter;
class SettingsView;

// The life of the program from start to end: it owns the one panel store, starts the shared
// services in their order, shows the floating main panel, decides what the user starts with
// (the stored panels, panels restored from an emergency copy of an unreadable panels file, the
// starter panels, or the built-in "Welcome" panel) and saves on the way out. Main thread only.
class AppDelegate : public QObject {
    Q_OBJECT
public:
    explicit AppDelegate(const AppServices& services, QObject* parent = nullptr);
    ~AppDelegate() override;

    PanelsStore& store() { return m_store; }
    MainPanelWindow* panel() const { return m_panel.get(); }
    MainView* mainView() const;

    // Housekeeping of the defaults, tracking of the typing target, error reporting, then
    // initialisation.
    void applicationDidFinishLaunching();
    // Runs once: builds the main view and panel, shows the panel, and starts the panels load
    // after the panel is on screen.
    void initializeApp();
    // The launch load and what follows each of its outcomes; ends with launchLoadFinished().
    void loadPanelsAtLaunch();

    // Asks whether to restore the panels from the copy just made of the file that failed to
    // decode, and carries out the answer. Restoring takes the first of the copy and the
    // snapshots, newest first, that decodes.
    void offerEmergencyRestore(const QString& emergencyCopy);
    // The same offer for an emergency copy of an earlier start, when no copy of the file could be
    // made now: the file is then kept as it is, and whatever the answer nothing is saved.
    void offerOlderEmergencyRestore(const QString& olderCopy, const QString& failure);
    // The panels file is there but could not be loaded and no copy of it holds its content:
    // says so and asks whether to try again. True for another try; otherwise the starter
    // panels are used in memory and the file stays as it is.
    bool offerToKeepUnloadedFile(const QString& failure);
    // The newest "panels_emergency_" file in either backups folder, for when the store could
    // not copy the file that failed to decode.
    std::optional<QString> findLatestEmergencyBackup() const;
    static bool isModifiedLater(const QString& file, const QString& than);
    void ensurePanelsExist();
    // The starter panels of the resources folder, with fresh ids, replace the store's panels
    // when there is at least one.
    void loadBundledPanels();
    // The store then holds exactly the "Welcome" panel.
    void createDefaultPanel();
    static PanelDefinition welcomePanel();

    // A new "Panel Builder" or "Available Variables" window, adding to the panel being edited.
    void openPanelBuilder();
    void openVariablesHelp();

    // Another start of the program asked for the panel: shows it when it is hidden.
    void applicationShouldHandleReopen();
    // The pending commit is dropped; what is typed in a field and not confirmed yet goes in,
    // then in edit mode the working copy is committed and the session ended, otherwise the
    // panels are saved, once the launch has settled. The panel's frame is kept.
    void applicationWillTerminate();
    // Shows the settings window, made on first use.
    void openSettings();

signals:
    void launchLoadFinished();

private:
    void launchOutcome(const PanelsStore::LoadOutcome& outcome);
    void askToRestore(const QString& informativeText, const QString& copy);
    void restoreFrom(const QString& emergencyCopy);
    void restored(const QList<PanelDefinition>& panels, const QString& source);
    void loadStarterPanelsOrWelcome();
    void persistPanels();
    void createMainPanel(MainView* rootView);

    AppServices m_services;
    PanelsStore m_store;
    // Kept for the life of the process, past the main view that calls them; the window is made
    // on the first show.
    std::unique_ptr<InspectorCoordinator> m_inspectorCoordinator;
    std::unique_ptr<InspectorWindow> m_inspectorWindow;
    std::unique_ptr<InspectorWindowPresenter> m_inspector;
    bool m_hasInitialized = false;
    bool m_launchSettled = false;
    std::unique_ptr<MainPanelWindow> m_panel;
    // The panel's content, owned by the panel.
    MainView* m_mainView = nullptr;
    std::unique_ptr<SettingsView> m_settingsWindow;
    std::unique_ptr<PendingEditsFilter> m_pendingEditsFilter;
};
