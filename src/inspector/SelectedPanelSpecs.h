#pragma once

#include "model/document/InteractivePanelSpec.h"
#include "model/document/QuestionnaireSpec.h"

#include <functional>

class PanelsStore;

// How the inspector's interactive and questionnaire sections read and write the selected
// panel's sheet definitions. A panel without one reads as the default; a write takes the panel's
// current sheet definition (or the default), applies one change and stores the whole of it at
// once, which saves the panels file. Without a selected panel nothing is written.
namespace SelectedPanelSpecs {

InteractivePanelSpec interactiveSpec(const PanelsStore& store);
// `change` says whether it changed anything worth writing.
void changeInteractiveSpec(PanelsStore& store, const std::function<bool(InteractivePanelSpec&)>& change);

// No items, refer at 2 critical or 3 total fails, no attribution.
QuestionnaireSpec defaultQuestionnaire();
QuestionnaireSpec questionnaireSpec(const PanelsStore& store);
void changeQuestionnaireSpec(PanelsStore& store, const std::function<bool(QuestionnaireSpec&)>& change);

} // namespace SelectedPanelSpecs
