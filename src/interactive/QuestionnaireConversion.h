#pragma once

#include "model/document/InteractivePanelSpec.h"
#include "model/document/QuestionnaireSpec.h"

// The interactive sheet definition a questionnaire panel runs on: one finding per question in the
// "Screening" category, the two refer-if limits as "at least" thresholds, and the balance form
// of the review text. Every threshold gets a new id; nothing else differs between two calls.
InteractivePanelSpec interactiveSpecFromQuestionnaire(const QuestionnaireSpec& questionnaire);
