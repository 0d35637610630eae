#include "inspector/OutputActionSection.h"

#include "inspector/ActionEditor.h"
#include "inspector/ButtonLabelRow.h"
#include "inspector/MultiSelectionNotice.h"
#include "inspector/VisualPicker.h"
#include "interactive/editors/FormWidgets.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QShowEvent>

OutputActionSection::OutputActionSection(PanelsStore& store, InspectorCoordinator& coordinator, QWidget* parent)
    : QWidget(parent), m_store(store), m_labelRow(new ButtonLabelRow(store, coordinator, this)),
      m_notice(new MultiSelectionNotice(this)), m_singleSelection(new QWidget(this)),
      m_picker(new VisualPicker(store, m_singleSelection)), m_actionEditor(new ActionEditor(store, m_singleSelection))
{
    // The box around the section gives it its padding.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    layout->addWidget(m_labelRow);
    layout->addWidget(m_notice);
    layout->addWidget(m_singleSelection);
    layout->addStretch();

    auto* single = new QVBoxLayout(m_singleSelection);
    single->setContentsMargins(0, 0, 0, 0);
    single->setSpacing(12);
    single->addWidget(m_picker);
    auto* divider = new QVBoxLayout;
    divider->setContentsMargins(0, 2, 0, 2);
    divider->addWidget(FormWidgets::divider(m_singleSelection));
    single->addLayout(divider);
    single->addWidget(m_actionEditor);

    connect(m_actionEditor, &ActionEditor::actionTypeChanged, m_picker, &VisualPicker::setActionType);
    connect(m_actionEditor, &ActionEditor::injectImageChosen, this, [this] {
        if (!m_picker->useImageVisual())
            m_picker->setUseImageVisual(true);
    });
    connect(&store, &PanelsStore::selectionChanged, this, &OutputActionSection::selectionChanged);
    connect(&store, &PanelsStore::workingButtonsChanged, this, &OutputActionSection::refresh);
    load();
}

void OutputActionSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shown again by the program (not by the window system restoring it), the section starts
    // from the store as when it was first built.
    if (!event->spontaneous())
        load();
}

void OutputActionSection::load()
{
    m_labelRow->load();
    m_picker->load();
    m_actionEditor->load();
    showSelectionCount();
}

void OutputActionSection::selectionChanged()
{
    const bool wasShowingEditors = !m_singleSelection->isHidden();
    showSelectionCount();
    m_labelRow->load();
    m_picker->load();
    // Coming back from several selected buttons, the action editor comes on screen anew.
    if (wasShowingEditors)
        m_actionEditor->selectionChanged();
    else
        m_actionEditor->load();
}

void OutputActionSection::refresh()
{
    m_picker->refresh();
    m_actionEditor->refresh();
}

void OutputActionSection::showSelectionCount()
{
    const qsizetype count = m_store.selection().size();
    m_notice->setCount(count);
    m_notice->setVisible(count >= 2);
    m_singleSelection->setVisible(count < 2);
}
