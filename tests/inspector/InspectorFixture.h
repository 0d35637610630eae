#pragma once

#include "EditingFixture.h"

#include "inspector/EditorInspectorPanel.h"
#include "inspector/InspectorCoordinator.h"
#include "platform/alert/RecordingAlertPresenter.h"

#include <QPushButton>
#include <QString>

#include <memory>

// The inspector's column over a loaded store, with alerts answered from a list.
class InspectorFixture : public EditingFixture {
protected:
    InspectorFixture() { Alert::use(alerts); }

    // Loads `panels` (the first one selected) and builds the column over them.
    void open(const QList<PanelDefinition>& panels);
    // The push button titled `title` inside the box titled `section`.
    QPushButton* button(const QString& section, const QString& title) const;
    void press(const QString& section, const QString& title) const;
    // Types the key into the inspector and waits for the button it presses: a shortcut
    // presses its button briefly, as a click does.
    void shortcut(Qt::Key key, Qt::KeyboardModifiers modifiers) const;
    QUuid idAt(qsizetype index) const { return store.workingButtons().at(index).id; }

    RecordingAlertPresenter alerts;
    InspectorCoordinator coordinator{&store};
    std::unique_ptr<EditorInspectorPanel> inspector;
};
