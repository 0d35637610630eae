#pragma once

class InspectorPresenter;
class MainPanelWindow;
class PanelsStore;
class SettingsManager;
class Workspace;

// The menu commands that act on the program as a whole: edit mode, the main panel, the
// inspector, and the Templates folder. Main thread only.
class AppCommands {
public:
    // Without a panel "Show Vantrel" does nothing; without an inspector "Toggle Inspector" only
    // enters edit mode.
    AppCommands(PanelsStore& store, SettingsManager& settings, Workspace& workspace, MainPanelWindow* panel,
                InspectorPresenter* inspector);

    // The main view does the session work of entering and leaving.
    void toggleEditMode();
    void showMainPanel();
    // Outside edit mode: enters it without the inspector opening on its own, then opens it. In
    // edit mode: hides a shown inspector, shows a hidden one. Nothing in simple mode.
    void toggleInspector();
    // Every panel as a template file of its own, also where titles make the same name; the alert
    // counts the files written and names the panels that could not be saved.
    void exportAllPanelsToTemplates();
    void showTemplatesFolder();

private:
    PanelsStore& m_store;
    SettingsManager& m_settings;
    Workspace& m_workspace;
    MainPanelWindow* m_panel;
    InspectorPresenter* m_inspector;
};
