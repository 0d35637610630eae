/*
 * Builds the settings column of an interactive panel and ties it to the store in both directions.
 * An edit goes from a widget's signal through SelectedPanelSpecs into the selected panel's
 * definition, and the watch made at the end of the constructor calls showSelectedPanel, which
 * reads that definition back into the widgets. The store is therefore the only holder of the
 * values. Loading the description and the switches blocks their signals, so that showing a value
 * isn't taken for an edit.
 */
#include "inspector/FindingsSection.h"

#include "inspector/FindingsListEditor.h"
#include "inspector/FindingsQueries.h"
#include "inspector/ScreeningThresholdsEditor.h"
#include "inspector/SelectedPanelSpecs.h"
#include "inspector/SelectedPanelWatch.h"
#include "interactive/editors/FormWidgets.h"
#include "interactive/editors/MultilineTextEditor.h"
#include "model/widgets/SystemFonts.h"
#include "store/AbsentWhenEmpty.h"
#include "store/PanelsStore.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QSignalBlocker>

FindingsSection::FindingsSection(PanelsStore& store, InspectorCoordinator&, QWidget* parent)
    : QWidget(parent), m_store(store)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    m_attribution = new MultilineTextEditor(QStringLiteral("Description or attribution (optional)"), QString(), 44, 80,
                                            SystemFonts::caption());
    // Emptied text is stored as an absent description rather than an empty one. The inner function
    // borrows the text by reference, so it is valid only while this signal is being handled.
    connect(m_attribution, &MultilineTextEditor::textChanged, this, [this](const QString& text) {
        SelectedPanelSpecs::changeInteractiveSpec(m_store, [&](InteractivePanelSpec& spec) {
            spec.attributionText = absentWhenEmpty(text);
            return true;
        });
    });
    column->addWidget(m_attribution);
    column->addWidget(makeThresholdsBlock());

    m_displayVisualSummary = makeToggle(QStringLiteral("Display Visual Summary"),
                                        QStringLiteral("Show balance bar graphs at the end of the panel"),
                                        &InteractivePanelSpec::displayVisualSummary);
    m_hideValues = makeToggle(QStringLiteral("Hide Values"),
                              QStringLiteral("Hide numeric grades and score bar for client-facing use"),
                              &InteractivePanelSpec::hideValues);
    m_includeDescription =
        makeToggle(QStringLiteral("Include Description in Review"),
                   QStringLiteral("Show the description at the top of the review output and the Clinical Rationale sheet"),
                   &InteractivePanelSpec::includeDescription);
    m_includeRationale =
        makeToggle(QStringLiteral("Include Clinical Rationale in Review"),
                   QStringLiteral("Append each answered finding's clinical rationale to the review output"),
                   &InteractivePanelSpec::includeRationaleInReview);
    for (QCheckBox* toggle : {m_displayVisualSummary, m_hideValues, m_includeDescription, m_includeRationale})
        column->addWidget(toggle);
    column->addWidget(FormWidgets::divider());

    m_findings = new FindingsListEditor(store);
    column->addWidget(m_findings);

    // Made last because its callback uses every widget built above. The section is its parent and
    // deletes it, so no member is kept.
    new SelectedPanelWatch(store, [this] { showSelectedPanel(); }, this);
}

QWidget* FindingsSection::makeThresholdsBlock()
{
    // The dividers belong to the block, so hiding it takes them away together with the thresholds
    // and leaves no stray lines.
    m_thresholdsBlock = new QWidget;
    QVBoxLayout* block = FormWidgets::stack(m_thresholdsBlock, 10);
    block->addWidget(FormWidgets::divider());
    m_thresholds = new ScreeningThresholdsEditor(m_store);
    block->addWidget(m_thresholds);
    block->addWidget(FormWidgets::divider());
    return m_thresholdsBlock;
}

// The pointer to member names the one setting a switch writes, which lets the same handler serve
// all four switches; a new switch also needs a row in showSelectedPanel, or it won't follow the
// store.
QCheckBox* FindingsSection::makeToggle(const QString& title, const QString& help, bool InteractivePanelSpec::* field)
{
    auto* toggle = new QCheckBox(title);
    toggle->setToolTip(help);
    connect(toggle, &QCheckBox::toggled, this, [this, field](bool on) {
        SelectedPanelSpecs::changeInteractiveSpec(m_store, [&](InteractivePanelSpec& spec) {
            spec.*field = on;
            return true;
        });
    });
    return toggle;
}

void FindingsSection::showSelectedPanel()
{
    const InteractivePanelSpec spec = SelectedPanelSpecs::interactiveSpec(m_store);
    {
        // Without the blocker, a textChanged sent while loading would write the text just read
        // back into the store. An absent description is shown as an empty field.
        const QSignalBlocker blocker(m_attribution);
        m_attribution->setText(spec.attributionText.value_or(QString()));
    }
    const std::pair<QCheckBox*, bool> toggles[] = {{m_displayVisualSummary, spec.displayVisualSummary},
                                                   {m_hideValues, spec.hideValues},
                                                   {m_includeDescription, spec.includeDescription},
                                                   {m_includeRationale, spec.includeRationaleInReview}};
    for (const auto& [toggle, on] : toggles) {
        // setChecked emits toggled whenever the state flips, as when a panel with Hide Values on
        // is selected after one with it off. Unblocked, that would store the definition again
        // merely because it was shown.
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(on);
    }
    // Hidden with no finding left to score, the thresholds themselves stay in the sheet definition.
    m_thresholdsBlock->setVisible(FindingsQueries::hasScorableFindings(spec));
    // Updated even while the block is hidden, so the values are current when a scorable finding
    // brings it back.
    m_thresholds->showThresholds(spec);
    m_findings->showItems(spec.items);
}
