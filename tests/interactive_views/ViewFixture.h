#pragma once

#include "FindingMaker.h"
#include "StoreSandbox.h"

#include "interactive/InteractiveFindingsViewModel.h"

#include <QPushButton>

#include <gtest/gtest.h>

#include <memory>

// A view model over a sheet definition of the test's own, and a sandboxed store for the views
// that write to one.
class ViewFixture : public ::testing::Test {
protected:
    InteractiveFindingsViewModel& modelOf(const InteractivePanelSpec& spec);
    // An interactive panel running `spec`, stored and selected.
    PanelDefinition storeInteractivePanel(const InteractivePanelSpec& spec, const QString& title = QStringLiteral("Exam"));

    StoreSandbox sandbox;
    std::unique_ptr<InteractiveFindingsViewModel> model;
};

// The texts of every label inside `widget`.
QStringList labelTexts(const QWidget& widget);
// The push button inside `widget` titled `title`, or none.
QPushButton* buttonIn(const QWidget& widget, const QString& title);

// A finding with the given answer kind whose description is `description`.
InteractiveFinding describedFinding(InteractiveFinding finding, const QString& description);
