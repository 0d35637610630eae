// How long the store's main-thread file work takes: a save of the whole panels file after an
// edit (encoding and the atomic write), a snapshot with its per-panel files, an edit of an
// interactive panel's sheet that holds a large text, and the backup name of a title of several
// megabytes.

#include "BenchWorkspace.h"

#include "model/document/DocumentEnums.h"
#include "store/PanelsFile.h"

#include <QDir>

#include <benchmark/benchmark.h>

namespace {

// One button of one panel changes between saves, as after an edit on the canvas.
void saveAfterEdit(benchmark::State& state)
{
    BenchWorkspace workspace;
    QList<PanelDefinition> list = benchPanels(int(state.range(0)));
    workspace.store.setPanels(list);
    workspace.store.save();
    qint64 edits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PanelDefinition& edited = list[edits % list.size()];
        edited.buttons[0].label = QStringLiteral("Edit %1").arg(++edits);
        workspace.store.setPanels(list);
        state.ResumeTiming();
        workspace.store.save();
    }
    state.counters["buttons"] = double(state.range(0) * 50);
    state.counters["bytes"] = double(QFileInfo(PanelsFile::location()).size());
}
BENCHMARK(saveAfterEdit)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Every panel new to the encoder, as in the first save after the launch load.
void firstSave(benchmark::State& state)
{
    const QList<PanelDefinition> list = benchPanels(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<BenchWorkspace>();
        workspace->store.setPanels(list);
        state.ResumeTiming();
        workspace->store.save();
        state.PauseTiming();
        workspace.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(firstSave)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void snapshotOf200Panels(benchmark::State& state)
{
    BenchWorkspace workspace;
    workspace.store.setPanels(benchPanels(200));
    workspace.store.save();
    const QString file = PanelsFile::location();
    for (auto _ : state) {
        const auto folder = workspace.backups.createSnapshot(file, BackupManager::SnapshotReason::manual);
        state.PauseTiming();
        QDir(*folder).removeRecursively();
        state.ResumeTiming();
    }
}
BENCHMARK(snapshotOf200Panels)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A title of `range(0)` MB: the name of its version history, made on the main thread when a
// panel's version is saved.
void backupNameOfLongTitle(benchmark::State& state)
{
    const QString title = QStringLiteral("Knee: ").repeated(int(state.range(0) * 1024 * 1024 / 6));
    for (auto _ : state)
        benchmark::DoNotOptimize(BackupManager::sanitizedFileName(title));
}
BENCHMARK(backupNameOfLongTitle)->Arg(5)->Arg(50)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// A change to the sheet of an interactive panel whose finding holds `range(0)` MB of text, with that
// sheet stored already as the panel's customised one: what the edit costs the main thread.
void sheetEditWithLargeFinding(benchmark::State& state)
{
    BenchWorkspace workspace;
    InteractiveFinding finding;
    finding.id = QStringLiteral("finding");
    finding.testName = QStringLiteral("Balance");
    finding.findingDescription = QString(state.range(0) * 1024 * 1024, QLatin1Char('x'));
    PanelDefinition panel = benchPanels(1, 0).first();
    panel.kind = PanelKind::interactive;
    panel.interactiveSpec = InteractivePanelSpec();
    panel.interactiveSpec->items.append(PanelItem{finding});
    workspace.store.setPanels({panel});
    InteractivePanelSpec spec = *panel.interactiveSpec;
    workspace.store.updateInteractiveSpec(spec, panel.id);
    workspace.store.waitForSaves();
    workspace.defaults.waitForWrites();
    qint64 edits = 0;
    for (auto _ : state) {
        spec.reviewPrefix = QStringLiteral("Review %1:").arg(++edits);
        workspace.store.updateInteractiveSpec(spec, panel.id);
        // The writes it asked for finish outside the measure, as they would before the next edit.
        state.PauseTiming();
        workspace.store.waitForSaves();
        workspace.defaults.waitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(sheetEditWithLargeFinding)->Arg(20)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(3)->ReportAggregatesOnly(true);

} // namespace
