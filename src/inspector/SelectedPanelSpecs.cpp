#include "inspector/SelectedPanelSpecs.h"

#include "store/PanelsStore.h"

namespace SelectedPanelSpecs {

InteractivePanelSpec interactiveSpec(const PanelsStore& store)
{
    const auto panel = store.selectedPanel();
    return panel && panel->interactiveSpec ? *panel->interactiveSpec : InteractivePanelSpec();
}

void changeInteractiveSpec(PanelsStore& store, const std::function<bool(InteractivePanelSpec&)>& change)
{
    const auto panel = store.selectedPanel();
    if (!panel)
        return;
    InteractivePanelSpec spec = panel->interactiveSpec.value_or(InteractivePanelSpec());
    if (change(spec))
        store.updateInteractiveSpec(spec, panel->id);
}

QuestionnaireSpec defaultQuestionnaire()
{
    QuestionnaireSpec spec;
    spec.criticalFailThreshold = 2;
    spec.totalFailThreshold = 3;
    return spec;
}

QuestionnaireSpec questionnaireSpec(const PanelsStore& store)
{
    const auto panel = store.selectedPanel();
    return panel && panel->questionnaireSpec ? *panel->questionnaireSpec : defaultQuestionnaire();
}

void changeQuestionnaireSpec(PanelsStore& store, const std::function<bool(QuestionnaireSpec&)>& change)
{
    const auto panel = store.selectedPanel();
    if (!panel)
        return;
    QuestionnaireSpec spec = panel->questionnaireSpec.value_or(defaultQuestionnaire());
    if (change(spec))
        store.updateQuestionnaireSpec(spec, panel->id);
}

} // namespace SelectedPanelSpecs
