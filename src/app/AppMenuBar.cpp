#include "app/AppMenuBar.h"

#include "app/AppDelegate.h"
#include "app/TextFieldKeyEquivalents.h"
#include "app/VantrelApp.h"
#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "interactive/views/InteractivePanelsCommands.h"
#include "model/settings/SettingsManager.h"
#include "store/PanelsStore.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

namespace {

constexpr double duplicateOffset = 10;
constexpr double gridStep = 10;
constexpr double overlapGap = 10;

} // namespace

AppMenuBar::AppMenuBar(AppDelegate& delegate, const AppServices& services, InspectorPresenter* inspector,
                       QWidget* parent)
    : QMenuBar(parent),
      m_store(delegate.store()),
      m_settings(services.store.settings),
      m_app(m_store, m_settings, *TextInjector::services().workspace, delegate.panel(), inspector),
      m_file(m_store, services.store, *TextInjector::services().workspace),
      m_help(m_settings, *TextInjector::services().workspace, HelpAddresses::program())
{
    addFileMenu(delegate);
    addEditMenu();
    addWindowMenu();
    addMenu(new InteractivePanelsCommands(m_store, this));
    addHelpMenu(delegate);
    new TextFieldKeyEquivalents(*this);

    for (auto change : {&PanelsStore::panelsChanged, &PanelsStore::selectedPanelIDChanged,
                        &PanelsStore::isEditingChanged, &PanelsStore::selectionChanged})
        connect(&m_store, change, this, &AppMenuBar::refresh);
    connect(&m_settings, &SettingsManager::simpleModeChanged, this, &AppMenuBar::refresh);
    refresh();
}

QAction* AppMenuBar::addItem(QMenu* menu, const QString& title, const QKeySequence& keys, const Action& action,
                             Qt::ShortcutContext context)
{
    QAction* item = menu->addAction(title);
    item->setShortcut(keys);
    item->setShortcutContext(context);
    connect(item, &QAction::triggered, this, action);
    return item;
}

void AppMenuBar::addTextEditItem(QMenu* menu, const QString& title, const QKeySequence& keys, const char* method)
{
    const QByteArray signature = QByteArray(method) + "()";
    addItem(
        menu, title, keys,
        [method, signature] {
            QWidget* focus = QApplication::focusWidget();
            if (focus && focus->metaObject()->indexOfMethod(signature.constData()) >= 0)
                QMetaObject::invokeMethod(focus, method);
        },
        Qt::WindowShortcut);
}

void AppMenuBar::addFileMenu(AppDelegate& delegate)
{
    QMenu* menu = addMenu(QStringLiteral("File"));
    m_fullModeOnly << menu->addSeparator();
    m_saveTemplate = addItem(menu, QStringLiteral("Save Panel as Template..."), Qt::CTRL | Qt::SHIFT | Qt::Key_T,
                             [this] { m_file.saveCurrentPanelAsTemplate(); });
    m_fullModeOnly << m_saveTemplate
                   << addItem(menu, QStringLiteral("Export All Panels to Templates"),
                              Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_T,
                              [this] { m_app.exportAllPanelsToTemplates(); })
                   << addItem(menu, QStringLiteral("Reveal Templates Folder"), {},
                              [this] { m_app.showTemplatesFolder(); })
                   << menu->addSeparator()
                   << addItem(menu, QStringLiteral("Export All Panels..."), Qt::CTRL | Qt::SHIFT | Qt::Key_E,
                              [this] { m_file.exportAllPanels(); })
                   << addItem(menu, QStringLiteral("Restore Panel from Backup..."), Qt::CTRL | Qt::SHIFT | Qt::Key_R,
                              [this] { m_file.restorePanelFromBackup(); })
                   << addItem(menu, QStringLiteral("Reveal Backups Folder"), {},
                              [this] { m_file.revealBackupsFolder(); })
                   << menu->addSeparator();
    addItem(menu, QStringLiteral("Settings…"), Qt::CTRL | Qt::Key_Comma, [&delegate] { delegate.openSettings(); });
    menu->addSeparator();
    // The way out that the termination signals take too: edit mode is committed, else the panels saved.
    addItem(menu, QStringLiteral("Quit Vantrel"), Qt::CTRL | Qt::Key_Q, [] { QCoreApplication::exit(0); });
}

void AppMenuBar::addEditMenu()
{
    QMenu* menu = addMenu(QStringLiteral("Edit"));
    addTextEditItem(menu, QStringLiteral("Undo"), Qt::CTRL | Qt::Key_Z, "undo");
    addTextEditItem(menu, QStringLiteral("Redo"), Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "redo");
    menu->addSeparator();
    addTextEditItem(menu, QStringLiteral("Cut"), Qt::CTRL | Qt::Key_X, "cut");
    addTextEditItem(menu, QStringLiteral("Copy"), Qt::CTRL | Qt::Key_C, "copy");
    addTextEditItem(menu, QStringLiteral("Paste"), Qt::CTRL | Qt::Key_V, "paste");

    QAction* top = menu->addSeparator();
    QAction* selectAll = addItem(menu, QStringLiteral("Select All"), Qt::CTRL | Qt::Key_A,
                                 [this] { m_store.selectAll(); }, Qt::WindowShortcut);
    QAction* deselectAll = addItem(menu, QStringLiteral("Deselect All"), Qt::CTRL | Qt::SHIFT | Qt::Key_D,
                                   [this] { m_store.deselectAll(); });
    QAction* middle = menu->addSeparator();
    QAction* duplicate = addItem(
        menu, QStringLiteral("Duplicate"), Qt::CTRL | Qt::Key_D,
        [this] { m_store.duplicateSelection(duplicateOffset, duplicateOffset); }, Qt::WindowShortcut);
    QAction* remove = addItem(menu, QStringLiteral("Delete"), {}, [this] { m_store.deleteSelection(); });
    QAction* bottom = menu->addSeparator();
    QAction* arrange = addItem(menu, QStringLiteral("Arrange to Grid"), Qt::CTRL | Qt::SHIFT | Qt::Key_G,
                               [this] { m_store.snapToGrid(gridStep); });
    QAction* overlaps = addItem(menu, QStringLiteral("Remove Overlaps"), Qt::CTRL | Qt::SHIFT | Qt::Key_L,
                                [this] { m_store.removeOverlaps(overlapGap); });
    m_fullModeOnly << top << selectAll << deselectAll << middle << duplicate << remove << bottom << arrange << overlaps;
    m_whileEditing = {selectAll, arrange, overlaps};
    m_whileEditingWithSelection = {deselectAll, duplicate, remove};
}

void AppMenuBar::addWindowMenu()
{
    QMenu* menu = addMenu(QStringLiteral("Window"));
    m_editMode = addItem(menu, QString(), Qt::CTRL | Qt::Key_E, [this] { m_app.toggleEditMode(); });
    m_fullModeOnly << m_editMode << menu->addSeparator();
    addItem(menu, QStringLiteral("Minimize"), Qt::CTRL | Qt::Key_M, [this] {
        QWidget* active = QApplication::activeWindow();
        (active ? active : window())->showMinimized();
    });
    menu->addSeparator();
    addItem(menu, QStringLiteral("Show Vantrel"), Qt::CTRL | Qt::Key_0, [this] { m_app.showMainPanel(); });
    m_fullModeOnly << addItem(menu, QStringLiteral("Toggle Inspector"), Qt::CTRL | Qt::Key_I,
                              [this] { m_app.toggleInspector(); });
    menu->addSeparator();
}

void AppMenuBar::addHelpMenu(AppDelegate& delegate)
{
    QMenu* menu = addMenu(QStringLiteral("Help"));
    addItem(menu, QStringLiteral("Vantrel Help"), Qt::CTRL | Qt::Key_Question, [this] { m_help.showHelp(); });
    m_fullModeOnly << addItem(menu, QStringLiteral("Panel Builder"), Qt::CTRL | Qt::SHIFT | Qt::Key_B,
                              [&delegate] { delegate.openPanelBuilder(); })
                   << addItem(menu, QStringLiteral("Available Variables"), Qt::CTRL | Qt::SHIFT | Qt::Key_V,
                              [&delegate] { delegate.openVariablesHelp(); })
                   << addItem(menu, QStringLiteral("Keyboard Shortcuts"), Qt::CTRL | Qt::SHIFT | Qt::Key_K,
                              [this] { m_help.showKeyboardShortcuts(); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("Check for Updates..."), {}, &VantrelApp::checkForUpdates);
    menu->addSeparator();
    addItem(menu, QStringLiteral("Report a Bug..."), {}, [this] { m_help.reportBug(); });
    addItem(menu, QStringLiteral("Send Feedback..."), {}, [this] { m_help.sendFeedback(); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("Visit Website"), {}, [this] { m_help.visitWebsite(); });
    menu->addSeparator();
    addItem(menu, QStringLiteral("About Vantrel"), {}, [this] { m_help.showAbout(); });
}

void AppMenuBar::refresh()
{
    const bool editing = m_store.isEditing();
    const bool withSelection = editing && !m_store.selection().isEmpty();
    for (QAction* action : std::as_const(m_fullModeOnly))
        action->setVisible(!m_settings.simpleMode());
    m_saveTemplate->setEnabled(m_store.selectedPanelIndex().has_value());
    for (QAction* action : std::as_const(m_whileEditing))
        action->setEnabled(editing);
    for (QAction* action : std::as_const(m_whileEditingWithSelection))
        action->setEnabled(withSelection);
    m_editMode->setText(editing ? QStringLiteral("Exit Edit Mode") : QStringLiteral("Enter Edit Mode"));
}
