#pragma once

#include "app/AppServices.h"

#include <QPointer>
#include <QWidget>

class AccessibilityBanner;
class CanvasArea;
class CollapsibleDivider;
class DividerLine;
class InspectorPresenter;
class PanelNavigationBar;
class PanelsStore;
class QCheckBox;
class QLabel;
class QParallelAnimationGroup;
class QuickActionsBar;

// The content of the main panel, top to bottom: the note about the missing keystroke
// permission, the panel navigation with its divider, the quick actions with theirs, the canvas
// area and the footer with the edit-mode switch (or the simple-mode caption); toasts show over
// it. It also does the work of entering and leaving edit mode, whatever turned it on or off.
class MainView : public QWidget {
    Q_OBJECT
public:
    static inline const QString expandedIcon = QStringLiteral("chevron.up");
    static inline const QString collapsedIcon = QStringLiteral("chevron.down");

    // Without an inspector, edit mode begins and ends without one.
    MainView(PanelsStore& store, const AppServices& services, InspectorPresenter* inspector, QWidget* parent = nullptr);
    ~MainView() override;

    CanvasArea* canvasArea() const { return m_canvasArea; }
    InspectorPresenter* inspector() const { return m_inspector; }
    bool navExpanded() const { return m_navExpanded; }
    bool quickActionsExpanded() const { return m_quickActionsExpanded; }

    // Entering: the edit session begins, the inspector opens (unless the store asks not to) and
    // "Edit mode enabled" shows. Leaving: a version of the selected panel is kept, the session
    // ends (committing the working copy), the inspector and the colour panel close and
    // "Changes saved" shows once the save is written, unless it failed.
    void handleEditModeChange(bool editing);
    // Simple mode switched on leaves edit mode.
    void handleSimpleModeChange(bool simpleMode);
    // Selects the first panel when there are panels and none is selected.
    void openAccessibilitySettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void addBanner();
    QWidget* makeCanvas();
    QWidget* makeNavigationSection();
    QWidget* makeQuickActionsSection();
    QWidget* makeFooterRow();
    void refresh();
    void editingChanged();
    void confirmSaved();
    void simpleModeChanged();
    void setNavExpanded(bool expanded);
    void setQuickActionsExpanded(bool expanded);
    void revealQuickActions(bool shown);

    PanelsStore& m_store;
    AppServices m_services;
    InspectorPresenter* m_inspector;

    bool m_navExpanded = true;
    bool m_quickActionsExpanded = true;
    bool m_lastEditing;
    bool m_lastSimpleMode;
    bool m_hasAppeared = false;
    // Leaving edit mode is confirmed once its save is written.
    bool m_confirmWhenSaved = false;

    AccessibilityBanner* m_banner = nullptr;
    PanelNavigationBar* m_navigation;
    DividerLine* m_navLine;
    CollapsibleDivider* m_navDivider;
    QWidget* m_quickActionsSection;
    QuickActionsBar* m_quickActionsBar;
    CollapsibleDivider* m_quickActionsDivider;
    CanvasArea* m_canvasArea;
    QLabel* m_modeCaption;
    QCheckBox* m_editSwitch;
    QPointer<QParallelAnimationGroup> m_quickActionsAnimation;
};
