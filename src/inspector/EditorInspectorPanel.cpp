#include "inspector/EditorInspectorPanel.h"

#include "inspector/ButtonsSection.h"
#include "inspector/ColorStyleSection.h"
#include "inspector/FindingsSection.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/InspectorSectionBox.h"
#include "inspector/OutputActionSection.h"
#include "inspector/PanelSection.h"
#include "inspector/QuestionnaireItemsSection.h"
#include "inspector/ReviewInsertSection.h"
#include "store/PanelsStore.h"

#include <QVBoxLayout>

EditorInspectorPanel::EditorInspectorPanel(PanelsStore& store, InspectorCoordinator& coordinator,
                                           ToastManager& toasts, QWidget* parent)
    : QScrollArea(parent), m_store(store)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The rows shrink with the window down to its minimum width rather than scroll sideways.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget(this);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(16);
    setWidget(column);

    InspectorSectionBox* panelBox = addBox(new InspectorSectionBox(QStringLiteral("Panel"), 10));
    m_panelSection = new PanelSection(store, toasts);
    panelBox->addSection(m_panelSection);

    InspectorSectionBox* findingsBox = addBox(new InspectorSectionBox(QStringLiteral("Findings"), 10));
    findingsBox->addSection(new FindingsSection(store, coordinator));
    InspectorSectionBox* reviewBox = addBox(new InspectorSectionBox(QStringLiteral("Review & Insert"), 10));
    reviewBox->addSection(new ReviewInsertSection(store, coordinator));
    m_interactiveBoxes = {findingsBox, reviewBox};
    InspectorSectionBox* itemsBox = addBox(new InspectorSectionBox(QStringLiteral("Items"), 10));
    itemsBox->addSection(new QuestionnaireItemsSection(store, coordinator));
    m_questionnaireBoxes = {itemsBox};
    auto* buttons = new ButtonsSection(store, coordinator);
    InspectorSectionBox* buttonsBox = addBox(new InspectorSectionBox(QStringLiteral("Buttons"), 12, buttons->counter()));
    buttonsBox->addSection(buttons);
    InspectorSectionBox* outputBox = addBox(new InspectorSectionBox(QStringLiteral("Output / Action"), 12));
    outputBox->addSection(new OutputActionSection(store, coordinator));
    InspectorSectionBox* styleBox = addBox(new InspectorSectionBox(QStringLiteral("Color & Style"), 12));
    styleBox->addSection(new ColorStyleSection(store, coordinator));
    m_standardBoxes = {buttonsBox, outputBox, styleBox};
    layout->addStretch(1);

    connect(&m_store, &PanelsStore::panelsChanged, this, &EditorInspectorPanel::showSectionsForKind);
    connect(&m_store, &PanelsStore::selectedPanelIDChanged, this, &EditorInspectorPanel::showSectionsForKind);
    showSectionsForKind();
}

InspectorSectionBox* EditorInspectorPanel::addBox(InspectorSectionBox* box)
{
    widget()->layout()->addWidget(box);
    m_boxes << box;
    return box;
}

void EditorInspectorPanel::showSectionsForKind()
{
    const std::optional<PanelDefinition> panel = m_store.selectedPanel();
    const PanelKind kind = panel ? panel->kind : PanelKind::standard;
    for (InspectorSectionBox* box : m_interactiveBoxes)
        box->setVisible(kind == PanelKind::interactive);
    for (InspectorSectionBox* box : m_questionnaireBoxes)
        box->setVisible(kind == PanelKind::questionnaire);
    for (InspectorSectionBox* box : m_standardBoxes)
        box->setVisible(kind == PanelKind::standard);
}

QStringList EditorInspectorPanel::shownSections() const
{
    QStringList titles;
    for (const InspectorSectionBox* box : m_boxes) {
        if (!box->isHidden())
            titles << box->title();
    }
    return titles;
}

InspectorSectionBox* EditorInspectorPanel::section(const QString& title) const
{
    for (InspectorSectionBox* box : m_boxes) {
        if (box->title() == title)
            return box;
    }
    return nullptr;
}
