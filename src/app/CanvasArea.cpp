#include "app/CanvasArea.h"

#include "interactive/views/InteractivePanelHost.h"
#include "store/PanelsStore.h"
#include "store/StoreServices.h"

#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

CanvasArea::CanvasArea(PanelsStore& store, const StoreServices& services, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 6, 0, 0);
    outer->setSpacing(0);
    m_pages = new QStackedLayout;
    outer->addLayout(m_pages);

    m_scroll = new QScrollArea(this);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setWidgetResizable(true);
    m_scroll->setWidget(new QWidget);
    m_pages->addWidget(m_scroll);

    m_interactiveHost = new InteractivePanelHost(store, services.settings, services.clock, this);
    m_pages->addWidget(m_interactiveHost);

    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &CanvasArea::refresh);
    connect(&m_store, &PanelsStore::panelsChanged, this, &CanvasArea::refresh);
    refresh();
}

void CanvasArea::setStandardCanvas(QWidget* canvas)
{
    delete m_scroll->takeWidget();
    m_scroll->setWidget(canvas);
}

QWidget* CanvasArea::standardCanvas() const
{
    return m_scroll->widget();
}

bool CanvasArea::showsInteractiveHost() const
{
    return m_pages->currentWidget() == m_interactiveHost;
}

void CanvasArea::refresh()
{
    const auto panel = m_store.selectedPanel();
    const bool interactive = panel && (panel->kind == PanelKind::interactive || panel->kind == PanelKind::questionnaire);
    m_interactiveHost->showPanel(interactive ? panel : std::nullopt);
    m_pages->setCurrentWidget(interactive ? static_cast<QWidget*>(m_interactiveHost) : m_scroll);
}
