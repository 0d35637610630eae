// What texts of tens of megabytes in the panels file cost the program, against ordinary texts.
// The panels file holds a panel whose title, first button's label and first button's output are
// the long texts, and an interactive panel whose one finding has the long text as its
// description; the ordinary file holds the same panels with short texts. For each, over RUNS
// starts of the real program:
//   - the panel on screen: from spawning the program to the first frame with its first button;
//   - a click on the first and on the second button: from the click (sent with xdotool once the
//     pointer rests on the button and the window is idle, timed from xdotool's end as
//     click_during_save times it) to the window's next repaint ("repaint"), and the CPU time of
//     the main thread spent on it ("main"), in clock ticks of 10 ms: a repaint of the press may
//     come before the release is handled;
//   - a click on the interactive panel's pill: the CPU time the program spends on it;
//   - SIGTERM: from the signal to the end of the process.
// Then a .vtp holding one panel with a title of IMPORT_MEGABYTES (an array, as "Export all
// panels" writes it, so the title is kept) is dragged from a file manager stand-in onto the
// navigation bar of the program running the ordinary file: the drop to the drag source's report
// that it was taken, a click after it, SIGTERM, and the next start on the file the import saved.
//
//   long_texts_bench VANTREL DRAG_SOURCE RUNS [MEGABYTES] [IMPORT_MEGABYTES]
//
// Run it through bench/long_texts.sh, which provides the display (no window manager: the
// program's window is found by its map notification, and no application is there to type into,
// so a click does everything up to choosing where to type).

#include "BenchHome.h"
#include "ProgramProbe.h"
#include "Xdotool.h"

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <vector>

namespace {

using namespace ProgramProbe;

constexpr auto answerTimeout = std::chrono::seconds(60);
// The first panel's accent, drawn exactly as the selected pill's outline.
constexpr QRgb accent = 0xFF00FF;
constexpr QRgb dragSourceColor = 0xFF8800;
// Between the left edges of the first and the second button, and between pills.
constexpr int buttonStep = 180;
constexpr int pillGap = 5;

QString longText(qint64 megabytes, const QString& word)
{
    return (word + QLatin1Char(' ')).repeated(int(megabytes * 1024 * 1024 / (word.size() + 1)));
}

PanelButton greenButton(const QString& label, const QString& output, double x)
{
    PanelButton button(QUuid::createUuid(), label, x, 10, firstButtonWidth, firstButtonHeight);
    button.output = output;
    button.colorHex = QStringLiteral("#10B981");
    return button;
}

PanelDefinition standardPanel(const QString& title, const QString& label, const QString& output)
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = title;
    panel.accentHex = QStringLiteral("#FF00FF");
    panel.buttons = {greenButton(label, output, 10),
                     greenButton(QStringLiteral("Finding 2"), QStringLiteral("Second finding."), 10 + buttonStep)};
    return panel;
}

PanelDefinition interactivePanel(const QString& findingText)
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = QStringLiteral("Examination");
    panel.kind = PanelKind::interactive;
    InteractiveFinding finding;
    finding.id = QStringLiteral("F1");
    finding.testName = QStringLiteral("Lachman");
    finding.findingDescription = findingText;
    panel.interactiveSpec = InteractivePanelSpec();
    panel.interactiveSpec->items = {PanelItem{finding}};
    return panel;
}

QByteArray panelsFile(const QString& title, const QString& label, const QString& output, const QString& findingText)
{
    return PanelListCodec::encode({standardPanel(title, label, output), interactivePanel(findingText)}).value();
}

QByteArray ordinaryPanelsFile()
{
    return panelsFile(QStringLiteral("Clinic"), QStringLiteral("Finding 1"), QStringLiteral("First finding."),
                      QStringLiteral("Anterior drawer."));
}

// SIGTERM to the end of the process; a program still running after a minute is killed.
double millisecondsToEnd(pid_t pid)
{
    const Clock::time_point sent = Clock::now();
    kill(pid, SIGTERM);
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() - sent > answerTimeout) {
            std::fprintf(stderr, "the program did not end within a minute of SIGTERM\n");
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            break;
        }
        QThread::usleep(500);
    }
    return millisecondsSince(sent);
}

// The window's drawing stops: no report of it for 100 ms.
void drainDamage(xcb_connection_t* connection, xcb_damage_damage_t damage)
{
    while (waitForDamage(connection, damage)) {
    }
}

struct Click {
    double repaint, mainThread;
};

// Rests the pointer on the point, then clicks there once the program is idle: the time from
// the click, sent when xdotool has ended, to the window's next repaint, and the CPU time the
// main thread spends on the click until the program is at rest again.
Click click(xcb_connection_t* connection, xcb_window_t window, pid_t pid, const QPoint& at)
{
    const QByteArray x = QByteArray::number(at.x());
    const QByteArray y = QByteArray::number(at.y());
    xdotool({"mousemove", x.constData(), y.constData()});
    waitUntilSettled(pid);
    const xcb_damage_damage_t damage = watchDamage(connection, window);
    drainDamage(connection, damage);
    const double before = mainThreadCpuMilliseconds(pid);
    xdotool({"click", "1"});
    const Clock::time_point start = Clock::now();
    while (!waitForDamage(connection, damage) && Clock::now() - start < answerTimeout) {
    }
    const double repaint = millisecondsSince(start);
    forgetDamage(connection, damage);
    waitUntilSettled(pid, std::chrono::duration_cast<std::chrono::seconds>(answerTimeout));
    return {repaint, mainThreadCpuMilliseconds(pid) - before};
}

// The CPU time the program spends on a click on the point until it is at rest again, or in the
// minute after the click when it is still busy then.
double clickCpu(pid_t pid, const QPoint& at)
{
    const QByteArray x = QByteArray::number(at.x());
    const QByteArray y = QByteArray::number(at.y());
    xdotool({"mousemove", x.constData(), y.constData()});
    waitUntilSettled(pid);
    const double before = cpuMilliseconds(pid);
    xdotool({"click", "1"});
    if (!waitUntilSettled(pid, std::chrono::duration_cast<std::chrono::seconds>(answerTimeout)))
        std::fprintf(stderr, "still busy a minute after the click on the interactive panel's pill\n");
    return cpuMilliseconds(pid) - before;
}

struct Started {
    pid_t pid;
    xcb_window_t window;
    double buttonsMilliseconds;
};

Started start(xcb_connection_t* connection, const BenchHome& home, const char* program)
{
    const Clock::time_point spawned = Clock::now();
    const pid_t pid = home.spawn(program);
    const xcb_window_t window = waitForMap(connection, "Vantrel");
    const std::optional<double> buttons = millisecondsToButtons(connection, window, spawned);
    if (!buttons) {
        std::fprintf(stderr, "no buttons were drawn\n");
        std::exit(1);
    }
    return {pid, window, *buttons};
}

struct Clicks {
    std::vector<double> repaint, mainThread;

    void add(const Click& click)
    {
        repaint.push_back(click.repaint);
        mainThread.push_back(click.mainThread);
    }
};

struct Figures {
    std::vector<double> shown;
    Clicks first, second;
    std::vector<double> interactive, ended;
};

void measureRun(xcb_connection_t* connection, const QByteArray& panels, const char* program, Figures& figures)
{
    const BenchHome home(panels);
    const Started run = start(connection, home, program);
    figures.shown.push_back(run.buttonsMilliseconds);
    waitUntilSettled(run.pid);
    const QPoint button = onScreen(connection, run.window, firstButton(connection, run.window).value());
    const QPoint middle(firstButtonWidth / 2, firstButtonHeight / 2);
    figures.first.add(click(connection, run.window, run.pid, button + middle));
    figures.second.add(click(connection, run.window, run.pid, button + QPoint(buttonStep, 0) + middle));
    figures.ended.push_back(millisecondsToEnd(run.pid));
    // Once more, for the interactive panel, which may keep the program busy past any SIGTERM.
    const Started again = start(connection, home, program);
    waitUntilSettled(again.pid);
    if (const std::optional<QRect> pill = colorBounds(connection, rootWindow(connection), accent)) {
        const QPoint second(pill->right() + pillGap + pill->width() / 2, pill->center().y());
        figures.interactive.push_back(clickCpu(again.pid, second));
    }
    kill(again.pid, SIGKILL);
    waitpid(again.pid, nullptr, 0);
}

void report(const char* name, const Figures& ordinary, const Figures& longTexts)
{
    std::printf("%s%54s %8s %8s\n", name, "min", "median", "max");
    const double shown = spread(ordinary.shown).median;
    printRow("ordinary: panel on screen", ordinary.shown, "ms");
    printRow("long: panel on screen", longTexts.shown, "ms", shown);
    printRow("ordinary: first button, repaint", ordinary.first.repaint, "ms");
    printRow("long: first button, repaint", longTexts.first.repaint, "ms");
    printRow("ordinary: first button, main", ordinary.first.mainThread, "ms");
    printRow("long: first button, main", longTexts.first.mainThread, "ms");
    printRow("ordinary: second button, repaint", ordinary.second.repaint, "ms");
    printRow("long: second button, repaint", longTexts.second.repaint, "ms");
    printRow("ordinary: second button, main", ordinary.second.mainThread, "ms");
    printRow("long: second button, main", longTexts.second.mainThread, "ms");
    if (!ordinary.interactive.empty() && !longTexts.interactive.empty()) {
        printRow("ordinary: interactive pill, CPU", ordinary.interactive, "ms");
        printRow("long: interactive pill, CPU", longTexts.interactive, "ms");
    }
    printRow("ordinary: SIGTERM to end", ordinary.ended, "ms");
    printRow("long: SIGTERM to end", longTexts.ended, "ms");
}

// Drags the file from the drag source onto the navigation bar: the time from letting go to the
// source's report that the program took the drop.
double dropOntoBar(xcb_connection_t* connection, QProcess& source)
{
    const std::optional<QRect> grip = colorBounds(connection, rootWindow(connection), dragSourceColor);
    const std::optional<QRect> pill = colorBounds(connection, rootWindow(connection), accent);
    if (!grip || !pill) {
        std::fprintf(stderr, "the drag source or the pill is not on screen\n");
        std::exit(1);
    }
    const QByteArray fromX = QByteArray::number(grip->center().x());
    const QByteArray fromY = QByteArray::number(grip->center().y());
    xdotool({"mousemove", fromX.constData(), fromY.constData(), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = grip->center() + (pill->center() - grip->center()) * step / 4;
        const QByteArray x = QByteArray::number(at.x());
        const QByteArray y = QByteArray::number(at.y());
        xdotool({"mousemove", x.constData(), y.constData()});
        QThread::msleep(50);
    }
    const Clock::time_point released = Clock::now();
    xdotool({"mouseup", "1"});
    if (!source.waitForReadyRead(int(std::chrono::milliseconds(answerTimeout).count())) ||
        source.readLine().trimmed() != "dropped") {
        std::fprintf(stderr, "the drop was never taken\n");
        std::exit(1);
    }
    return millisecondsSince(released);
}

// A colleague's file: one panel with a title of `megabytes`, as an array, which the import keeps
// the title of.
QString writeColleaguesFile(const QTemporaryDir& folder, qint64 megabytes)
{
    const QString path = folder.filePath(QStringLiteral("Colleague.vtp"));
    PanelDefinition panel = standardPanel(longText(megabytes, QStringLiteral("Imported")), QStringLiteral("Imported"),
                                          QStringLiteral("Imported finding."));
    panel.accentHex = QStringLiteral("#3B82F6");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(PanelListCodec::encode({panel}).value()) < 0) {
        std::fprintf(stderr, "cannot write the panel file\n");
        std::exit(1);
    }
    return path;
}

struct Import {
    double dropped, cpu;
    Click click;
    double ended;
};

// The program on the ordinary file takes the colleague's file dropped onto its bar.
Import importByDrop(xcb_connection_t* connection, const BenchHome& home, const char* program, const char* dragSource,
                    const QString& path, qint64 megabytes)
{
    const Started run = start(connection, home, program);
    waitUntilSettled(run.pid);
    QProcess source;
    source.start(QString::fromLocal8Bit(dragSource), {QString::number(dragSourceColor, 16), path});
    if (!source.waitForReadyRead(10000) || source.readLine().trimmed() != "ready") {
        std::fprintf(stderr, "the drag source never showed\n");
        std::exit(1);
    }
    Import import{};
    const double before = cpuMilliseconds(run.pid);
    import.dropped = dropOntoBar(connection, source);
    // The program may still ask the source for what was dropped.
    waitUntilSettled(run.pid);
    source.kill();
    source.waitForFinished();
    import.cpu = cpuMilliseconds(run.pid) - before;
    if (QFileInfo(home.panelsFile()).size() < megabytes * 1024 * 1024) {
        std::fprintf(stderr, "the dropped panel is not in the panels file\n");
        std::exit(1);
    }
    // The success toast, which a click would land on, goes after 3 s.
    QThread::sleep(3);
    const QPoint button = onScreen(connection, run.window, firstButton(connection, run.window).value());
    import.click = click(connection, run.window, run.pid, button + QPoint(firstButtonWidth / 2, firstButtonHeight / 2));
    import.ended = millisecondsToEnd(run.pid);
    return import;
}

void measureImport(xcb_connection_t* connection, const char* program, const char* dragSource, qint64 megabytes,
                   const std::vector<double>& ordinaryShown)
{
    const QTemporaryDir folder;
    const BenchHome home(ordinaryPanelsFile());
    const Import import =
        importByDrop(connection, home, program, dragSource, writeColleaguesFile(folder, megabytes), megabytes);
    std::vector<double> nextStart, nextEnded;
    for (size_t again = 0; again < ordinaryShown.size(); ++again) {
        const Started next = start(connection, home, program);
        nextStart.push_back(next.buttonsMilliseconds);
        waitUntilSettled(next.pid);
        nextEnded.push_back(millisecondsToEnd(next.pid));
    }
    std::printf("a .vtp with a %lld MB title dropped onto the navigation bar%23s %8s %8s\n", megabytes, "min", "median",
                "max");
    printRow("drop taken", {import.dropped}, "ms");
    printRow("import, CPU", {import.cpu}, "ms");
    printRow("click after it, repaint", {import.click.repaint}, "ms");
    printRow("click after it, main", {import.click.mainThread}, "ms");
    printRow("SIGTERM to end", {import.ended}, "ms");
    printRow("ordinary: panel on screen", ordinaryShown, "ms");
    printRow("next start: panel on screen", nextStart, "ms", spread(ordinaryShown).median);
    printRow("next start: SIGTERM to end", nextEnded, "ms");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc < 4) {
        std::fprintf(stderr, "usage: long_texts_bench VANTREL DRAG_SOURCE RUNS [MEGABYTES] [IMPORT_MEGABYTES]\n");
        return 2;
    }
    const char* program = argv[1];
    const char* dragSource = argv[2];
    const int runs = std::max(1, std::atoi(argv[3]));
    const qint64 megabytes = argc > 4 ? std::max(1, std::atoi(argv[4])) : 50;
    const qint64 importMegabytes = argc > 5 ? std::max(1, std::atoi(argv[5])) : 20;
    xcb_connection_t* connection = connect();

    const QByteArray ordinary = ordinaryPanelsFile();
    const QByteArray longTexts =
        panelsFile(longText(megabytes, QStringLiteral("Title")), longText(megabytes, QStringLiteral("Label")),
                   longText(megabytes, QStringLiteral("Output")), longText(megabytes, QStringLiteral("Finding")));
    Figures ordinaryFigures, longFigures;
    // Alternating, so both files see the same state of the caches and the same load.
    for (int run = 0; run < runs; ++run) {
        measureRun(connection, ordinary, program, ordinaryFigures);
        measureRun(connection, longTexts, program, longFigures);
    }
    char title[120];
    std::snprintf(title, sizeof title, "%lld MB title, label, output and finding text, %d runs", megabytes, runs);
    report(title, ordinaryFigures, longFigures);
    measureImport(connection, program, dragSource, importMegabytes, ordinaryFigures.shown);
    return 0;
}
