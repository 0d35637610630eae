#include "app/AppCommands.h"

#include "app/InspectorPresenter.h"
#include "app/MainPanelWindow.h"
#include "library/TemplateFileNames.h"
#include "library/TemplatesFolder.h"
#include "model/settings/SettingsManager.h"
#include "platform/alert/Alert.h"
#include "store/PanelsStore.h"

AppCommands::AppCommands(PanelsStore& store, SettingsManager& settings, Workspace& workspace, MainPanelWindow* panel,
                         InspectorPresenter* inspector)
    : m_store(store), m_settings(settings), m_workspace(workspace), m_panel(panel), m_inspector(inspector)
{
}

void AppCommands::toggleEditMode()
{
    m_store.setEditing(!m_store.isEditing());
}

void AppCommands::showMainPanel()
{
    if (!m_panel)
        return;
    m_panel->reopen();
    m_panel->raise();
    // The panel takes the keyboard only in edit mode.
    if (m_panel->acceptsFocus())
        m_panel->activateWindow();
}

void AppCommands::toggleInspector()
{
    if (m_settings.simpleMode())
        return;
    if (!m_store.isEditing()) {
        m_store.setSuppressInspectorOpen(true);
        m_store.setEditing(true);
    }
    if (!m_inspector)
        return;
    if (m_inspector->isVisible())
        m_inspector->hide();
    else
        m_inspector->show(m_store);
}

void AppCommands::exportAllPanelsToTemplates()
{
    const QString ok = QStringLiteral("OK");
    const QList<PanelDefinition> panels = m_store.panels();
    if (panels.isEmpty()) {
        Alert::run({QStringLiteral("No Panels to Export"),
                    QStringLiteral("You don't have any panels to export as templates."), Alert::Style::informational,
                    {ok}, {}});
        return;
    }
    int saved = 0;
    QStringList failed;
    TemplateFileNames names;
    for (const PanelDefinition& panel : panels) {
        if (TemplatesFolder::saveTemplate(panel, names.take(panel.title)))
            failed << panel.title;
        else
            ++saved;
    }
    const QString showFolder = QStringLiteral("Show Templates Folder");
    Alert::Request request{QStringLiteral("Export Successful"),
                           QStringLiteral("Exported ") + QString::number(saved)
                               + QStringLiteral(" panel(s) to Templates folder."),
                           Alert::Style::informational,
                           {ok, showFolder},
                           {}};
    if (!failed.isEmpty()) {
        request.style = Alert::Style::warning;
        request.message = QStringLiteral("Export Partially Complete");
        request.informativeText = QStringLiteral("Exported ") + QString::number(saved)
                                  + QStringLiteral(" panel(s) successfully.\n\nFailed to export:\n")
                                  + failed.join(u'\n');
    }
    if (Alert::run(request) == showFolder)
        TemplatesFolder::revealTemplatesFolder(m_workspace);
}

void AppCommands::showTemplatesFolder()
{
    TemplatesFolder::revealTemplatesFolder(m_workspace);
}
