#include "interactive/views/InteractivePanelsCommands.h"

#include "model/text/VisibleText.h"
#include "store/PanelsStore.h"

#include <QTimer>

InteractivePanelsCommands::InteractivePanelsCommands(PanelsStore& store, QWidget* parent)
    : QMenu(QStringLiteral("Interactive Panels"), parent), m_store(store)
{
    connect(&m_store, &PanelsStore::panelsChanged, this, &InteractivePanelsCommands::rebuild);
    rebuild();
}

QList<PanelDefinition> InteractivePanelsCommands::installedInteractivePanels() const
{
    QList<PanelDefinition> installed;
    for (const PanelDefinition& panel : m_store.panels()) {
        if (panel.kind == PanelKind::interactive || panel.kind == PanelKind::questionnaire)
            installed << panel;
    }
    return installed;
}

void InteractivePanelsCommands::rebuild()
{
    clear();
    const QList<PanelDefinition> installed = installedInteractivePanels();
    if (installed.isEmpty()) {
        addAction(QStringLiteral("No interactive panels installed"))->setEnabled(false);
        addAction(QStringLiteral("Import a .ivtp file to add one"))->setEnabled(false);
        return;
    }
    // An inert item rather than a menu section: the desktop styles cut a section's title short.
    addAction(QStringLiteral("Installed Interactive Panels"))->setEnabled(false);
    for (const PanelDefinition& panel : installed)
        addAction(panelToggle(panel));
}

QAction* InteractivePanelsCommands::panelToggle(const PanelDefinition& panel)
{
    // Titles are shown as stored, or the start of a long one: "&" is no mnemonic here.
    auto* toggle = new QAction(VisibleText::of(panel.title).replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    toggle->setCheckable(true);
    toggle->setChecked(!panel.isHiddenFromNavigation);
    connect(toggle, &QAction::toggled, this, [this, panel](bool on) { setPanelVisible(panel, on); });
    return toggle;
}

void InteractivePanelsCommands::setPanelVisible(const PanelDefinition& panel, bool visible)
{
    QTimer::singleShot(0, &m_store, [store = &m_store, id = panel.id, visible] {
        store->setPanelVisibleInNavigation(id, visible);
    });
}
