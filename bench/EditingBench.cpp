// How long the edit commands take on the main thread: the commit after a pause in editing
// (normalise the working copy, put it into the panel, save the whole panels file), spreading
// apart the buttons of a crowded panel, and pushing a moved group clear of the others.

#include "BenchWorkspace.h"

#include <QRandomGenerator>

#include <benchmark/benchmark.h>

namespace {

// Buttons dropped at random over the canvas down to `bottom`, off the grid and on top of one
// another.
QList<PanelButton> crowdedButtons(int count, double bottom = 640)
{
    QRandomGenerator random(7);
    QList<PanelButton> buttons;
    for (int i = 0; i < count; ++i)
        buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("Finding %1").arg(i), random.bounded(300.0),
                                   random.bounded(bottom - 30), 40 + random.bounded(4) * 10, 30));
    return buttons;
}

// 200 panels, the selected one holding `buttons` buttons, in edit mode.
void prepare(BenchWorkspace& workspace, int buttons)
{
    QList<PanelDefinition> panels = benchPanels(200);
    panels[0].buttons = crowdedButtons(buttons);
    workspace.store.setPanels(panels);
    workspace.store.setSelectedPanelID(panels[0].id);
    workspace.store.save();
    workspace.store.setEditing(true);
    workspace.store.beginEditSession();
}

void commitOf500Buttons(benchmark::State& state)
{
    BenchWorkspace workspace;
    prepare(workspace, 500);
    const QList<PanelButton> edited = crowdedButtons(500);
    qint64 edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QList<PanelButton> working = edited;
        working[0].x = double(++edits % 300);
        workspace.store.setWorkingButtons(working);
        state.ResumeTiming();
        workspace.store.commitWorkingButtons();
    }
}
BENCHMARK(commitOf500Buttons)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// In edit mode (the spread and its undo step) and outside it, where the panels file is saved too.
void removeOverlapsOf200Buttons(benchmark::State& state)
{
    BenchWorkspace workspace;
    prepare(workspace, 200);
    const bool editing = state.range(0) != 0;
    workspace.store.setEditing(editing);
    const QList<PanelButton> crowded = crowdedButtons(200);
    QList<PanelDefinition> panels = workspace.store.panels();
    for (auto _ : state) {
        state.PauseTiming();
        workspace.store.setWorkingButtons(crowded);
        panels[0].buttons = crowded;
        workspace.store.setPanels(panels);
        workspace.store.setUndoStack({});
        state.ResumeTiming();
        workspace.store.removeOverlaps(10);
    }
    state.SetLabel(editing ? "edit mode" : "saved at once");
}
BENCHMARK(removeOverlapsOf200Buttons)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The worst case of the push after a group move: a quarter of 200 buttons pinned in the
// bottom-right corner on a button that is last in the list, so every one of the 200 passes
// runs and each one looks through all the other buttons first.
void resolveOverlapsPinnedGroup(benchmark::State& state)
{
    BenchWorkspace workspace;
    prepare(workspace, 0);
    QList<PanelButton> buttons = crowdedButtons(150, 560);
    QSet<QUuid> moved;
    for (int i = 0; i < 50; ++i) {
        buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("Moved"), 300, 610, 60, 30));
        moved.insert(buttons.last().id);
    }
    buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("Blocker"), 300, 610, 60, 30));
    for (auto _ : state) {
        state.PauseTiming();
        workspace.store.setWorkingButtons(buttons);
        state.ResumeTiming();
        workspace.store.resolveOverlaps(moved, QSizeF(360, 640), 10);
    }
}
BENCHMARK(resolveOverlapsPinnedGroup)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
