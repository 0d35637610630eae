#pragma once

#include "StoreSandbox.h"

#include <QSet>

#include <gtest/gtest.h>

#include <chrono>

// A loaded store in its sandbox, for the tests of the editing commands: panels go in through
// the panels file and the launch load, as they do in the program.
class EditingFixture : public ::testing::Test {
protected:
    StoreSandbox sandbox;
    PanelsStore& store = sandbox.store;

    // Loads `panels` with automatic snapshots off; the first one ends up selected.
    void load(const QList<PanelDefinition>& panels);
    // Edit mode on and a new session, as the edit-mode switch does.
    void startEditing();
    // Lets a pending commit run.
    void settle() { sandbox.clock.advance(std::chrono::seconds(1)); }
    // The panels file as decoded now.
    QList<PanelDefinition> stored();
    // Passes when `message` in `style` is the toast on screen.
    ::testing::AssertionResult showsToast(const QString& message, Toast::Style style) const;
    bool showsNoToast() const { return !sandbox.toasts.currentToast(); }
};

PanelButton makeButton(double x, double y, double width = 60, double height = 30);
PanelDefinition panelWith(const QList<PanelButton>& buttons, const QString& title = QStringLiteral("Panel"));
QSet<QUuid> idsOf(const QList<PanelButton>& buttons);
