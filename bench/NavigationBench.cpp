// The navigation bar: laying out 300 pills at the default scale (the layout's arithmetic
// alone), making the pills of 200 and 2,000 panels as they arrive on screen, and switching
// between two panels of 200 buttons by a click on a pill, up to the repainted canvas. Runs on
// the offscreen platform unless another is asked for.

#include "BenchWorkspace.h"

#include "app/navigation/CompressibleWrapLayout.h"
#include "app/navigation/DraggablePanelPill.h"
#include "app/navigation/PanelNavModern.h"
#include "app/navigation/PanelNavigationBar.h"
#include "app/navigation/PillMetrics.h"
#include "canvas/CanvasServices.h"
#include "canvas/EditablePanelCanvas.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace {

void layoutOf300Pills(benchmark::State& state)
{
    const PillMetrics metrics = PillMetrics::forScale(PillMetrics::defaultScale);
    const QList<QSizeF> pills(300, QSizeF(metrics.minItemWidth(), metrics.pillHeight()));
    const CompressibleWrapLayout::Parameters parameters{6, PillMetrics::interItemSpacing, metrics.minItemWidth(), true};
    for (auto _ : state) {
        const CompressibleWrapLayout::Arrangement arrangement = CompressibleWrapLayout::arrange(pills, 350, parameters);
        benchmark::DoNotOptimize(arrangement.size);
    }
}
BENCHMARK(layoutOf300Pills)->Unit(benchmark::kMicrosecond);

// The launch path: the bar is on screen when the loaded panels arrive, and makes, lays out and
// draws a pill for each.
void pillsOfArrivingPanels(benchmark::State& state)
{
    BenchWorkspace workspace;
    const QList<PanelDefinition> panels = benchPanels(int(state.range(0)), 1);
    QWidget window;
    auto* bar = new PanelNavigationBar(
        workspace.store,
        StoreServices{Clock::system(), workspace.defaults, workspace.settings, workspace.backups, workspace.toasts},
        &window);
    auto* stack = new QVBoxLayout(&window);
    stack->addWidget(bar);
    window.resize(360, 760);
    window.show();
    QApplication::processEvents();
    for (auto _ : state) {
        workspace.store.setPanels(panels);
        QApplication::processEvents();
        bar->repaint();
        state.PauseTiming();
        if (bar->pillRow()->pills().size() != panels.size())
            state.SkipWithError("a pill is missing");
        workspace.store.setPanels({});
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(pillsOfArrivingPanels)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(7);

void click(QWidget* widget, const QPointF& middle)
{
    QMouseEvent press(QEvent::MouseButtonPress, middle, widget->mapToGlobal(middle), Qt::LeftButton, Qt::LeftButton, {});
    QApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, middle, widget->mapToGlobal(middle), Qt::LeftButton, {}, {});
    QApplication::sendEvent(widget, &release);
}

// The bar above the canvas, as in the main view, over two panels of 200 buttons each.
struct SwitchBench {
    SwitchBench()
    {
        QList<PanelDefinition> panels = benchPanels(2);
        for (PanelDefinition& panel : panels) {
            QList<PanelButton> buttons;
            for (int i = 0; i < 200; ++i) {
                PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(i), (i % 10) * 36.0,
                                   (i / 10) * 32.0, 34, 30);
                button.colorHex = PanelsStore::newButtonColorHex;
                button.updateCachedColors();
                buttons << button;
            }
            panel.buttons = buttons;
        }
        workspace.store.setPanels(panels);
        workspace.store.setSelectedPanelID(panels[0].id);
        auto* stack = new QVBoxLayout(&window);
        stack->addWidget(bar);
        stack->addWidget(canvas, 1);
        window.resize(360, 760);
        window.show();
        QApplication::processEvents();
    }

    BenchWorkspace workspace;
    RecordingInputPermissions permissions;
    RecordingWorkspace desktop;
    QWidget window;
    PanelNavigationBar* bar = new PanelNavigationBar(
        workspace.store,
        StoreServices{Clock::system(), workspace.defaults, workspace.settings, workspace.backups, workspace.toasts},
        &window);
    EditablePanelCanvas* canvas = new EditablePanelCanvas(
        CanvasServices{workspace.store, workspace.settings, Clock::system(), permissions, desktop}, &window);
};

void switchPanelsOf200ButtonsByAPill(benchmark::State& state)
{
    SwitchBench bench;
    const QList<DraggablePanelPill*> pills = bench.bar->pillRow()->pills();
    int next = 1;
    for (auto _ : state) {
        click(bench.bar->pillRow(), QRectF(pills[next]->geometry()).center());
        bench.canvas->viewport()->repaint();
        state.PauseTiming();
        if (bench.workspace.store.selectedPanelID() != bench.workspace.store.panels()[next].id)
            state.SkipWithError("the click did not switch panels");
        next = 1 - next;
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(switchPanelsOf200ButtonsByAPill)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
