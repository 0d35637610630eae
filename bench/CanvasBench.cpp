// How long the edit canvas takes on the main thread with a full panel of 500 buttons: entering
// edit mode (every tile made, placed and painted once) and one frame of a group drag of 200
// selected tiles (every selected tile moved to follow the pointer). Runs on the offscreen
// platform unless another is asked for.

#include "BenchWorkspace.h"

#include "canvas/CanvasServices.h"
#include "canvas/EditableTile.h"
#include "canvas/EditablePanelCanvas.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// A 20 × 25 grid of small buttons filling the canvas.
QList<PanelButton> fullPanel()
{
    QList<PanelButton> buttons;
    for (int i = 0; i < 500; ++i) {
        PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(i), (i % 20) * 18.0,
                           (i / 20) * 25.0, 16, 20);
        button.colorHex = PanelsStore::newButtonColorHex;
        button.updateCachedColors();
        buttons.append(button);
    }
    return buttons;
}

// The canvas on screen over a store whose selected panel holds the full panel.
struct CanvasBench {
    CanvasBench()
    {
        QList<PanelDefinition> panels = benchPanels(1);
        panels[0].buttons = fullPanel();
        workspace.store.setPanels(panels);
        workspace.store.setSelectedPanelID(panels[0].id);
        canvas.show();
        QApplication::processEvents();
    }

    void enterEditMode()
    {
        workspace.store.setEditing(true);
        workspace.store.beginEditSession();
    }

    BenchWorkspace workspace;
    RecordingInputPermissions permissions;
    RecordingWorkspace desktop;
    EditablePanelCanvas canvas{CanvasServices{workspace.store, workspace.settings, Clock::system(), permissions, desktop}};
};

void enterEditModeWith500Buttons(benchmark::State& state)
{
    CanvasBench bench;
    for (auto _ : state) {
        bench.enterEditMode();
        bench.canvas.viewport()->repaint();
        state.PauseTiming();
        if (bench.canvas.tiles().size() != 500)
            state.SkipWithError("not every button became a tile");
        bench.workspace.store.setEditing(false);
        bench.workspace.store.endEditSession();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(enterEditModeWith500Buttons)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void groupDragFrameOf200Tiles(benchmark::State& state)
{
    CanvasBench bench;
    bench.enterEditMode();
    QSet<QUuid> selection;
    for (int i = 0; i < 200; ++i)
        selection.insert(bench.workspace.store.workingButtons()[i].id);
    bench.workspace.store.setSelection(selection);
    EditableTile* dragged = bench.canvas.tiles().first();
    qint64 frame = 0;
    for (auto _ : state) {
        ++frame;
        dragged->dragChanged(QSizeF(double(frame % 50), double(frame % 30)));
    }
    dragged->dragEnded(QSizeF(0, 0));
}
BENCHMARK(groupDragFrameOf200Tiles)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
