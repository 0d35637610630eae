/*
 * Stacks the sections of the main panel and keeps them in step with the panels store and the
 * settings. Changes to panels, selection, edit mode and the watched settings end in refresh(),
 * which reads the current state afresh rather than trusting the signal. Edit mode runs in a loop:
 * the footer switch asks the store, and the store's signal comes back through editingChanged(),
 * which begins or ends the session once for each real change. Leaving may have to wait for a
 * running save, so m_confirmWhenSaved carries the confirmation over to savesWritten.
 */
#include "app/MainView.h"

#include "app/AccessibilityBanner.h"
#include "canvas/EditablePanelCanvas.h"
#include "app/BlueToggleStyle.h"
#include "app/CanvasArea.h"
#include "app/CollapsibleDivider.h"
#include "app/DividerLine.h"
#include "app/EditModeKeyboardMonitor.h"
#include "app/InspectorPresenter.h"
#include "app/navigation/PanelNavigationBar.h"
#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "insertion/quickactions/QuickActionsBar.h"
#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "model/widgets/InspectorColorPanelBridge.h"
#include "model/widgets/SemanticColors.h"
#include "model/widgets/SystemFonts.h"
#include "model/widgets/ToastOverlay.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"
#include "store/BackupManager.h"
#include "store/PanelsStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QVBoxLayout>

namespace {

constexpr int revealMilliseconds = 350;

// Sections sit edge to edge, one above the other.
QVBoxLayout* stackIn(QWidget* widget)
{
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    return layout;
}

} // namespace

MainView::MainView(PanelsStore& store, const AppServices& services, InspectorPresenter* inspector, QWidget* parent)
    : QWidget(parent),
      m_store(store),
      m_services(services),
      m_inspector(inspector),
      m_lastEditing(store.isEditing()),
      m_lastSimpleMode(services.store.settings.simpleMode())
{
    setAutoFillBackground(true);
    QVBoxLayout* stack = stackIn(this);
    stack->addWidget(makeNavigationSection());
    stack->addWidget(makeQuickActionsSection());
    m_canvasArea = new CanvasArea(m_store, m_services.store, this);
    m_canvasArea->setStandardCanvas(makeCanvas());
    // The canvas area is the only section with a stretch factor, so it takes the height the others
    // leave over.
    stack->addWidget(m_canvasArea, 1);
    stack->addWidget(makeFooterRow());
    // The overlay belongs to this view and shows each toast over its bottom edge.
    new ToastOverlay(this, m_services.store.toasts);

    SettingsManager& settings = m_services.store.settings;
    connect(&m_store, &PanelsStore::isEditingChanged, this, &MainView::editingChanged);
    connect(&m_store, &PanelsStore::savesWritten, this, [this] {
        // The flag is cleared as it is read, so one finished session gives one confirmation, and
        // saves written at other times pass without a toast.
        if (std::exchange(m_confirmWhenSaved, false))
            confirmSaved();
    });
    connect(&m_store, &PanelsStore::panelsChanged, this, &MainView::refresh);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &MainView::refresh);
    connect(&settings, &SettingsManager::simpleModeChanged, this, &MainView::simpleModeChanged);
    connect(&settings, &SettingsManager::showQuickActionsBarChanged, this, &MainView::refresh);
    connect(&settings, &SettingsManager::tamselModeUnlockedChanged, this, &MainView::refresh);
    // Runs last because it touches widgets from each of the sections made above.
    refresh();
}

MainView::~MainView() = default;

// Made the first time it is needed: most sessions never show it, and the panel appears sooner.
void MainView::addBanner()
{
    m_banner = new AccessibilityBanner(this);
    m_banner->setObjectName(QStringLiteral("accessibilityBanner"));
    connect(m_banner, &AccessibilityBanner::enableClicked, this, &MainView::openAccessibilitySettings);
    // Index 0 puts the banner above the navigation, however late it is made. The cast holds
    // because stackIn() gave this view its layout.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_banner);
}

QWidget* MainView::makeCanvas()
{
    // The same permission check and desktop as the insertion engine, so a click is judged by
    // what the engine will find.
    InsertionServices& insertion = TextInjector::services();
    // Both pointers are dereferenced here, so the insertion services must have their permission
    // check and workspace before the view is built.
    return new EditablePanelCanvas(CanvasServices{
        m_store,
        m_services.store.settings,
        m_services.store.clock,
        *insertion.permissions,
        *insertion.workspace,
    });
}

QWidget* MainView::makeNavigationSection()
{
    auto* section = new QWidget(this);
    QVBoxLayout* layout = stackIn(section);
    m_navigation = new PanelNavigationBar(m_store, m_services.store, section);
    m_navigation->setObjectName(QStringLiteral("panelNavigation"));
    auto* padding = new QVBoxLayout;
    padding->setContentsMargins(5, 5, 5, 5);
    padding->addWidget(m_navigation);
    layout->addLayout(padding);
    // The line and the divider below it are alternatives: both are made here, and refresh() shows
    // one of them according to the number of panels.
    m_navLine = new DividerLine(section);
    m_navLine->setObjectName(QStringLiteral("navigationLine"));
    layout->addWidget(m_navLine);
    m_navDivider = new CollapsibleDivider(m_navExpanded, expandedIcon, collapsedIcon, section);
    m_navDivider->setObjectName(QStringLiteral("navigationDivider"));
    connect(m_navDivider, &CollapsibleDivider::expandedChanged, this, &MainView::setNavExpanded);
    layout->addWidget(m_navDivider);
    return section;
}

QWidget* MainView::makeQuickActionsSection()
{
    m_quickActionsSection = new QWidget(this);
    m_quickActionsSection->setObjectName(QStringLiteral("quickActionsSection"));
    QVBoxLayout* layout = stackIn(m_quickActionsSection);
    m_quickActionsBar = new QuickActionsBar(m_services.quickActions, m_quickActionsSection);
    m_quickActionsBar->setObjectName(QStringLiteral("quickActionsBar"));
    layout->addWidget(m_quickActionsBar);
    m_quickActionsDivider = new CollapsibleDivider(m_quickActionsExpanded, expandedIcon, collapsedIcon, m_quickActionsSection);
    m_quickActionsDivider->setObjectName(QStringLiteral("quickActionsDivider"));
    connect(m_quickActionsDivider, &CollapsibleDivider::expandedChanged, this, &MainView::setQuickActionsExpanded);
    layout->addWidget(m_quickActionsDivider);
    return m_quickActionsSection;
}

QWidget* MainView::makeFooterRow()
{
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("footerRow"));
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 8, 16, 8);
    row->addStretch(1);
    m_modeCaption = new QLabel(footer);
    m_modeCaption->setObjectName(QStringLiteral("modeCaption"));
    m_modeCaption->setFont(SystemFonts::caption());
    // The caption is at least as tall as the switch it replaces in simple mode, so the footer does
    // not shrink when the two change places.
    m_modeCaption->setMinimumHeight(BlueToggleStyle::trackSize.height());
    QPalette secondary = m_modeCaption->palette();
    secondary.setColor(QPalette::WindowText, SemanticColors::secondaryLabel(secondary));
    m_modeCaption->setPalette(secondary);
    row->addWidget(m_modeCaption);
    m_editSwitch = new QCheckBox(footer);
    m_editSwitch->setObjectName(QStringLiteral("editSwitch"));
    // A click on the switch must not move the keyboard focus to it.
    m_editSwitch->setFocusPolicy(Qt::NoFocus);
    auto* style = new BlueToggleStyle;
    // setStyle() does not take ownership, so the style is given to the switch, which deletes it.
    style->setParent(m_editSwitch);
    m_editSwitch->setStyle(style);
    // Connected to clicked rather than toggled: setChecked() in refresh() emits only the latter,
    // so bringing the switch up to date never asks the store to change edit mode again.
    connect(m_editSwitch, &QCheckBox::clicked, this, [this](bool on) { m_store.setEditing(on); });
    row->addWidget(m_editSwitch);
    return footer;
}

void MainView::refresh()
{
    const bool editing = m_store.isEditing();
    const SettingsManager& settings = m_services.store.settings;
    // Asked each time the view is brought up to date; nothing polls it.
    const bool needsBanner = !editing && !TextInjector::services().permissions->isProcessTrusted();
    if (needsBanner && !m_banner)
        addBanner();
    if (m_banner)
        m_banner->setVisible(needsBanner);

    // Folding is offered from two panels on: with one panel the plain line closes the section,
    // with two the divider takes its place.
    const bool collapsible = m_store.panels().size() >= 2;
    m_navLine->setVisible(!collapsible);
    m_navDivider->setVisible(collapsible);

    // Hides the whole section, divider included. Whether the bar inside is unfolded is separate
    // state and survives an edit session.
    m_quickActionsSection->setVisible(!editing && settings.showQuickActionsBar());

    const bool simpleMode = settings.simpleMode();
    m_modeCaption->setVisible(simpleMode);
    m_modeCaption->setText(settings.simpleModeTitle());
    m_editSwitch->setVisible(!simpleMode);
    m_editSwitch->setChecked(editing);
    m_editSwitch->setToolTip(editing ? QStringLiteral("Exit Edit Mode") : QStringLiteral("Enter Edit Mode"));
}

void MainView::editingChanged()
{
    const bool editing = m_store.isEditing();
    if (editing != m_lastEditing) {
        // Recorded before the handler runs, so a signal repeated from within it finds no change
        // and cannot begin or end the session twice.
        m_lastEditing = editing;
        handleEditModeChange(editing);
    }
    refresh();
}

void MainView::simpleModeChanged()
{
    const bool simpleMode = m_services.store.settings.simpleMode();
    if (simpleMode != m_lastSimpleMode) {
        m_lastSimpleMode = simpleMode;
        handleSimpleModeChange(simpleMode);
    }
    refresh();
}

void MainView::handleEditModeChange(bool editing)
{
    ToastManager& toasts = m_services.store.toasts;
    if (editing) {
        // A confirmation still waiting from the session before is dropped, so "Changes saved" does
        // not appear in the middle of new edits.
        m_confirmWhenSaved = false;
        m_store.beginEditSession();
        if (!m_store.suppressInspectorOpen() && m_inspector)
            m_inspector->show(m_store);
        // The suppression holds for one entry into edit mode: it is cleared whether or not it was
        // set, and the next entry opens the inspector again.
        m_store.setSuppressInspectorOpen(false);
        toasts.show(QStringLiteral("Edit mode enabled"), Toast::Style::info, 3.0);
        return;
    }
    // The version is taken from the panel as stored, before the session's last commit.
    if (const auto panel = m_store.selectedPanel())
        m_services.store.backups.savePanelVersion(*panel);
    m_store.endEditSession();
    // Asked before the inspector goes: when it had the keyboard (Ctrl+E pressed in it), none of
    // our windows is active once it is hidden.
    const bool keyboardIsOurs = QApplication::activeWindow() != nullptr;
    if (m_inspector)
        m_inspector->hide();
    // Closed here as well because there may be no inspector to do it: m_inspector can be null.
    InspectorColorPanelBridge::shared().close();
    // Edit mode took the keyboard for the panel and the inspector; the application the user
    // writes in gets it back, as it had it before.
    if (keyboardIsOurs) {
        if (const auto target = TextInjector::targetApplication())
            TextInjector::activateApplication(target->pid);
    }
    // Confirmed once the save is written.
    m_confirmWhenSaved = m_store.isSaving();
    if (!m_confirmWhenSaved)
        confirmSaved();
}

void MainView::confirmSaved()
{
    // A failed save has its own warning from the store, shown once per run of failures.
    if (!m_store.saveFailure())
        m_services.store.toasts.show(QStringLiteral("Changes saved"), Toast::Style::success, 3.0);
}

void MainView::handleSimpleModeChange(bool simpleMode)
{
    // Simple mode hides the edit switch, so edit mode may not outlast it. Going through the store
    // makes this the same exit as a click on the switch, with the panel version kept and the
    // inspector hidden.
    if (simpleMode && m_store.isEditing())
        m_store.setEditing(false);
}

void MainView::openAccessibilitySettings()
{
    TextInjector::services().workspace->openSystemSettings();
}

void MainView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Selecting a panel and starting the keyboard monitor belong to the first showing only; a
    // second monitor would handle the same keys twice. The monitor is a child of this view and
    // goes with it.
    if (!m_hasAppeared) {
        m_hasAppeared = true;
        m_store.selectFirstPanelIfNone();
        new EditModeKeyboardMonitor(m_store, this);
    }
    // Each showing checks the permission again, so the banner is gone if access was granted while
    // the panel was hidden.
    refresh();
}

void MainView::setNavExpanded(bool expanded)
{
    m_navExpanded = expanded;
    m_navDivider->setExpanded(expanded);
    m_navigation->setExpanded(expanded);
}

void MainView::setQuickActionsExpanded(bool expanded)
{
    m_quickActionsExpanded = expanded;
    m_quickActionsDivider->setExpanded(expanded);
    revealQuickActions(expanded);
}

// The bar fades in while it unfolds from the top edge, and fades out while it folds away.
void MainView::revealQuickActions(bool shown)
{
    // Stopped before the effect is replaced, since setGraphicsEffect() deletes the old effect that
    // the running fade works on. An animation stopped midway does not emit finished, so the
    // earlier run's closing step cannot hide a bar that is now unfolding.
    if (m_quickActionsAnimation)
        m_quickActionsAnimation->stop();
    auto* opacity = new QGraphicsOpacityEffect(m_quickActionsBar);
    m_quickActionsBar->setGraphicsEffect(opacity);
    const int fullHeight = m_quickActionsBar->sizeHint().height();
    // A run that interrupts another starts from the height reached so far: a bar of 40 caught at
    // 25 while folding unfolds from 25. A hidden bar starts from 0.
    const int startHeight = !m_quickActionsBar->isHidden() ? qMin(m_quickActionsBar->height(), fullHeight) : 0;
    // The height is capped before the bar is made visible; the other way round it could take its
    // full height before the animation begins.
    m_quickActionsBar->setMaximumHeight(startHeight);
    m_quickActionsBar->setVisible(true);

    auto* group = new QParallelAnimationGroup(this);
    auto* height = new QPropertyAnimation(m_quickActionsBar, "maximumHeight", group);
    height->setStartValue(startHeight);
    height->setEndValue(shown ? fullHeight : 0);
    auto* fade = new QPropertyAnimation(opacity, "opacity", group);
    fade->setStartValue(shown ? 0.0 : 1.0);
    fade->setEndValue(shown ? 1.0 : 0.0);
    for (QPropertyAnimation* animation : {height, fade}) {
        animation->setDuration(revealMilliseconds);
        animation->setEasingCurve(QEasingCurve::OutCubic);
    }
    // Lifts what the animation needed: without the effect the bar paints directly again, and
    // without the cap it may grow with its contents. Only now is a folded bar hidden, because it
    // had to stay visible to be seen folding.
    connect(group, &QAbstractAnimation::finished, this, [this, shown] {
        m_quickActionsBar->setGraphicsEffect(nullptr);
        m_quickActionsBar->setMaximumHeight(QWIDGETSIZE_MAX);
        m_quickActionsBar->setVisible(shown);
    });
    m_quickActionsAnimation = group;
    // The group deletes itself and its two animations when it stops, whether it ran to the end or
    // was interrupted.
    group->start(QAbstractAnimation::DeleteWhenStopped);
}
