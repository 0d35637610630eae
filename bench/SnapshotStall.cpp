// How long the main thread stops answering while the store saves, with and without an automatic
// snapshot falling due: 2,000 panels of 15 buttons, a timer that should fire every millisecond,
// and the longest gap between two of its firings from just before the save until the snapshot
// folder is complete. Reports min/median/max over RUNS runs (9 unless given).
//
//   snapshot_stall [RUNS] [PANELS]

#include "BenchWorkspace.h"

#include "store/PanelsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int buttonsPerPanel = 15;

QString snapshotsFolder(BenchWorkspace& workspace)
{
    return QDir(*workspace.backups.backupsDirectory()).filePath(BackupManager::snapshotsDirectoryName);
}

int completeSnapshots(const QString& folder)
{
    return int(QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

struct Stall {
    double longestGapMs = 0;
    double saveCallMs = 0;
    double untilCompleteMs = 0;
};

// Saves after one edit while a 1 ms timer runs; ends once `done` holds or 60 s have passed.
Stall measureSave(BenchWorkspace& workspace, QList<PanelDefinition>& panels, int edit,
                  const std::function<bool()>& done)
{
    panels[edit % panels.size()].buttons[0].label = QStringLiteral("Edit %1").arg(edit);
    workspace.store.setPanels(panels);
    Stall stall;
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0;
    QTimer ticks;
    ticks.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticks, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        stall.longestGapMs = std::max(stall.longestGapMs, double(now - lastTick) / 1e6);
        lastTick = now;
    });
    ticks.start(1);
    bool saved = false;
    QTimer::singleShot(5, [&] {
        QElapsedTimer call;
        call.start();
        workspace.store.save();
        stall.saveCallMs = double(call.nsecsElapsed()) / 1e6;
        saved = true;
    });
    while (!(saved && done()) && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    stall.untilCompleteMs = double(clock.nsecsElapsed()) / 1e6 - 5;
    // A few more ticks, so a stall right at the end is seen too.
    const qint64 end = clock.elapsed() + 20;
    while (clock.elapsed() < end)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return stall;
}

void report(const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-44s %9.1f %9.1f %9.1f ms\n", name, values.front(), values[values.size() / 2], values.back());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int panelCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    BenchWorkspace workspace;
    QList<PanelDefinition> panels = benchPanels(panelCount, buttonsPerPanel);
    workspace.store.setPanels(panels);
    workspace.store.save();
    const QString snapshots = snapshotsFolder(workspace);
    std::printf("%d panels of %d buttons, panels file %.1f MB, %d runs\n", panelCount, buttonsPerPanel,
                double(QFileInfo(PanelsFile::location()).size()) / 1e6, runs);
    std::printf("%-44s %9s %9s %9s\n", "", "min", "median", "max");

    std::vector<double> saveGap, saveCall;
    for (int run = 0; run < runs; ++run) {
        const Stall stall = measureSave(workspace, panels, run, [] { return true; });
        saveGap.push_back(stall.longestGapMs);
        saveCall.push_back(stall.saveCallMs);
    }

    workspace.settings.setAutoBackupEnabled(true);
    workspace.settings.setBackupInterval(BackupInterval::onChange);
    std::vector<double> snapshotGap, snapshotCall, snapshotDone;
    for (int run = 0; run < runs; ++run) {
        // No snapshot yet, so one is due.
        QDir(snapshots).removeRecursively();
        const Stall stall =
            measureSave(workspace, panels, runs + run, [&] { return completeSnapshots(snapshots) == 1; });
        snapshotGap.push_back(stall.longestGapMs);
        snapshotCall.push_back(stall.saveCallMs);
        snapshotDone.push_back(stall.untilCompleteMs);
    }
    report("save: longest main-thread stall", saveGap);
    report("save: the save() call", saveCall);
    report("save with a due snapshot: longest stall", snapshotGap);
    report("save with a due snapshot: the save() call", snapshotCall);
    report("save with a due snapshot: snapshot complete", snapshotDone);
    return 0;
}
