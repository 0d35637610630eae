// How long a click on the panel waits while the store saves 2,000 panels of 15 buttons with an
// automatic snapshot due, against the same click at rest. The panel's canvas is on screen in the
// panel window; the click is a real one, sent through the X server by xdotool over a button of
// the panel, that the X server has taken when the save is asked for. Measured from the end of
// xdotool, when the click is sent, to the moment the press reaches the window. Reports min/median/max over RUNS runs (9 unless given). Run it
// through bench/click_during_save.sh, which provides the display.
//
//   click_during_save [RUNS] [PANELS]

#include "BenchWorkspace.h"
#include "Xdotool.h"

#include "app/MainPanelWindow.h"
#include "canvas/CanvasServices.h"
#include "canvas/EditablePanelCanvas.h"
#include "canvas/ViewModeButton.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"
#include "store/PanelsFile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QProcess>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int buttonsPerPanel = 15;

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When xdotool ended, with the click sent.
qint64 xdotoolClick()
{
    xdotool({"click", "1"});
    return nowNs();
}

// Notes the first press that reaches the panel window and keeps the click from typing anything.
class PressWatch : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
            if (event->type() == QEvent::MouseButtonPress && pressedAt == 0)
                pressedAt = nowNs();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
    qint64 pressedAt = 0;
};

struct Bench {
    explicit Bench(int panelCount)
        : panels(benchPanels(panelCount, buttonsPerPanel))
    {
        workspace.store.setPanels(panels);
        workspace.store.setSelectedPanelID(panels.first().id);
        workspace.store.save();
        window.resize(420, 720);
        window.show();
        while (canvas->viewModeButtons().isEmpty() || !window.windowHandle()->isExposed())
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        waitMs(300);
        const ViewModeButton* button = canvas->viewModeButtons().first();
        const QPoint middle =
            canvas->viewport()->mapToGlobal(canvas->mapFromScene(button->sceneBoundingRect().center()));
        QProcess::execute(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(middle.x()),
                                                      QString::number(middle.y())});
        qApp->installEventFilter(&watch);
        workspace.settings.setAutoBackupEnabled(true);
        workspace.settings.setBackupInterval(BackupInterval::onChange);
    }

    static void waitMs(int ms)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    }

    QString snapshots() { return QDir(*workspace.backups.backupsDirectory()).filePath(BackupManager::snapshotsDirectoryName); }

    bool saveAndSnapshotDone(const std::optional<PanelsFile::Stamp>& before)
    {
        return !(PanelsFile::stamp(PanelsFile::location()) == before)
               && QDir(snapshots()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size() == 1;
    }

    // The press's wait from the end of xdotool, in ms; with `saving`, a save with a due snapshot
    // is asked for as soon as xdotool has sent it.
    double click(bool saving, int run)
    {
        QDir(snapshots()).removeRecursively();
        panels[run % panels.size()].buttons[0].label = QStringLiteral("Edit %1").arg(run);
        workspace.store.setPanels(panels);
        const auto before = PanelsFile::stamp(PanelsFile::location());
        watch.pressedAt = 0;
        waitMs(100);
        // The press is on its way to the window when the save is asked for, and waits in the queue
        // until the main thread takes events again.
        const qint64 clickSent = xdotoolClick();
        if (saving)
            workspace.store.save();
        QElapsedTimer limit;
        limit.start();
        while ((watch.pressedAt == 0 || (saving && !saveAndSnapshotDone(before)))
               && limit.elapsed() < 60000)
            QApplication::processEvents(QEventLoop::AllEvents, 1);
        // The release and whatever the save left to do.
        waitMs(50);
        return double(watch.pressedAt - clickSent) / 1e6;
    }

    BenchWorkspace workspace;
    QList<PanelDefinition> panels;
    RecordingInputPermissions permissions;
    RecordingWorkspace desktop;
    // The window takes the canvas.
    EditablePanelCanvas* canvas =
        new EditablePanelCanvas(CanvasServices{workspace.store, workspace.settings, Clock::system(), permissions, desktop});
    MainPanelWindow window{canvas, workspace.defaults};
    PressWatch watch;
};

void report(const char* name, std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::printf("%-40s %9.1f %9.1f %9.1f ms\n", name, values.front(), values[values.size() / 2], values.back());
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    const int panelCount = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    Bench bench(panelCount);
    std::printf("%d panels of %d buttons, panels file %.1f MB, %d runs\n", panelCount, buttonsPerPanel,
                double(QFileInfo(PanelsFile::location()).size()) / 1e6, runs);
    std::printf("%-40s %9s %9s %9s\n", "click to press", "min", "median", "max");
    std::vector<double> rest, saving, extra;
    for (int run = 0; run < runs; ++run) {
        rest.push_back(bench.click(false, 2 * run));
        saving.push_back(bench.click(true, 2 * run + 1));
        extra.push_back(saving.back() - rest.back());
    }
    report("at rest", rest);
    report("during a save with a due snapshot", saving);
    report("more than at rest (run by run)", extra);
    return 0;
}
