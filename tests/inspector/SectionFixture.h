#pragma once

#include "EditingFixture.h"
#include "FindingMaker.h"

#include "inspector/InspectorCoordinator.h"

#include <QWidget>

// The inspector's interactive and questionnaire sections against a loaded store: panels go in
// through the panels file, and what a section writes is read back from that file.
class SectionFixture : public EditingFixture {
protected:
    // Loads an interactive panel running `spec` (none: a panel that lost its sheet definition),
    // and a standard panel after it; the interactive one is selected.
    void loadInteractive(const std::optional<InteractivePanelSpec>& spec);
    // The same for a questionnaire panel.
    void loadQuestionnaire(const std::optional<QuestionnaireSpec>& spec);
    // Stores a sheet definition of the first panel as the running panel would, through the store.
    void replaceSpec(const InteractivePanelSpec& spec);
    void replaceQuestionnaire(const QuestionnaireSpec& spec);
    void selectPanel(qsizetype index);
    // The interactive sheet definition of the first panel as the panels file holds it now.
    std::optional<InteractivePanelSpec> storedSpec();
    std::optional<QuestionnaireSpec> storedQuestionnaire();
    // The panels file's bytes, to show that something wrote nothing.
    QByteArray fileBytes() { return sandbox.readPanelsFile(); }

    InspectorCoordinator coordinator{&store};
};

PanelDefinition interactivePanel(const std::optional<InteractivePanelSpec>& spec, const QString& title = "Exam");
PanelItem headingItem(const QString& id, const QString& title = "Section");
PanelItem breakItem(const QString& id);
PanelItem imageItem(const QString& id, const QString& path = {});
InteractivePanelSpec specWithItems(const QList<PanelItem>& items);
// The ids of the items, in order.
QStringList itemIDs(const QList<PanelItem>& items);
