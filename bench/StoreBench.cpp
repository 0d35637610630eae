// How long the store's main-thread file work takes: a save of the whole panels file after an
// edit (encoding and the atomic write) and a snapshot with its per-panel files.

#include "model/settings/SettingsManager.h"
#include "model/text/UuidText.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "store/BackupManager.h"
#include "store/PanelsFile.h"
#include "store/PanelsStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QList<PanelDefinition> panels(int count)
{
    QList<PanelDefinition> list;
    for (int p = 0; p < count; ++p) {
        PanelDefinition panel;
        panel.id = uuidText(QUuid::createUuid());
        panel.title = QStringLiteral("Examination panel %1").arg(p);
        panel.accentHex = QStringLiteral("#3B82F6");
        for (int b = 0; b < 50; ++b) {
            PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(b), (b % 5) * 70.0, (b / 5) * 40.0, 60, 30);
            button.output = QStringLiteral("Normal findings on the left side, {{date}}, reviewed {{time}}.");
            button.colorHex = QStringLiteral("#34C759");
            panel.buttons.append(button);
        }
        list.append(panel);
    }
    return list;
}

// The store and its services in a throw-away home, with automatic snapshots off unless asked.
struct Workspace {
    Workspace()
    {
        qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
        settings.setAutoBackupEnabled(false);
        bool loaded = false;
        store.initialLoad([&loaded](PanelsStore::LoadOutcome) { loaded = true; });
        while (!loaded)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    QTemporaryDir home;
    UserDefaults defaults{home.filePath(QStringLiteral("defaults.json"))};
    SettingsManager settings{defaults};
    BackupManager backups{settings, Clock::system()};
    ToastManager toasts{Clock::system(), NotificationCenter::shared()};
    PanelsStore store{StoreServices{Clock::system(), defaults, settings, backups, toasts}};
};

// One button of one panel changes between saves, as after an edit on the canvas.
void saveAfterEdit(benchmark::State& state)
{
    Workspace workspace;
    QList<PanelDefinition> list = panels(int(state.range(0)));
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
    const QList<PanelDefinition> list = panels(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto workspace = std::make_unique<Workspace>();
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
    Workspace workspace;
    workspace.store.setPanels(panels(200));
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
