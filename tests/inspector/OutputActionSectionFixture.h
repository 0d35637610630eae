#pragma once

#include "EditingFixture.h"

#include "inspector/InspectorCoordinator.h"
#include "inspector/OutputActionSection.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"

#include <QLineEdit>
#include <QTextEdit>

#include <memory>

// The Output / Action section on screen and active, over five buttons "A" to "E" of a loaded
// panel in edit mode, with file dialogs answered from a list.
class OutputActionSectionFixture : public EditingFixture {
protected:
    void SetUp() override;

    // The five buttons as loaded, "A" first; `withOutput` gives some of them an output first.
    QList<PanelButton> buttons;
    PanelButton button(int index) const { return buttons.at(index); }
    QUuid id(int index) const { return buttons.at(index).id; }
    // The working copy of the button as it stands now.
    PanelButton working(int index) const;
    void setOutput(int index, const std::optional<QString>& output);
    void setImagePath(int index, const std::optional<QString>& path);

    QLineEdit* labelField() const;
    QTextEdit* outputEditor() const;
    QLineEdit* linkField() const;
    // Gives `widget` the keyboard focus, as a click into it would.
    void focus(QWidget* widget);
    // Replaces the whole text of the focused field by typing.
    void retype(QWidget* field, const QString& text);

    RecordingFileDialogPresenter dialogs;
    InspectorCoordinator coordinator{&store};
    std::unique_ptr<OutputActionSection> section;
};
