// Typing throughput into a terminal that appends what it receives to a file: our engine and
// xdotool type the same texts, and each run reports characters per second (from the start of
// typing to the arrival of the last byte) and how many characters arrived wrong or missing, as
// min/median/max over RUNS runs (5 unless given); errors are the most of any run. Between our runs
// and xdotool's: how long a short job queued right behind an off-layout one arrives after it.
// With an archive folder (the loaded mode of the script), what the terminal received in each of
// our runs is kept there, the last line counts every character lost or wrong over all runs, and
// xdotool does not run: what it gets wrong on a loaded machine is not ours to count.
//
//   typing_throughput OUTPUT_FILE [RUNS] [ARCHIVE_FOLDER]
//
// Run it through bench/typing_throughput.sh, which starts the display and the terminal.

#include "insertion/InjectionQueue.h"
#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "platform/keyboard/KeyboardEvents.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// How long nothing more may arrive before a text counts as all there is; on a loaded machine the
// terminal can sit that long before it reads its keys.
int settleMs = 3000;
constexpr int loadedSettleMs = 15000;

QString drawText(const std::u32string& alphabet, int length, quint32 seed)
{
    QRandomGenerator random(seed);
    std::u32string text;
    for (int i = 0; i < length; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))];
    return QString::fromStdU32String(text);
}

std::u32string usLayoutAlphabet()
{
    std::u32string alphabet;
    for (char32_t c = 0x21; c < 0x7f; ++c)
        alphabet += c;
    return alphabet;
}

// `count` characters no US keyboard has: 60 accented Latin letters, Greek, the euro, an arrow and
// kanji, then Cyrillic.
std::u32string offLayoutAlphabet(size_t count)
{
    std::u32string alphabet;
    for (char32_t c = 0xC0; alphabet.size() < 40; ++c) {
        if (c != 0xD7 && c != 0xF7)
            alphabet += c;
    }
    for (char32_t c = 0x03B1; c < 0x03B1 + 15; ++c)
        alphabet += c;
    alphabet += U"€→日本語";
    for (char32_t c = 0x0430; alphabet.size() < count; ++c)
        alphabet += c;
    alphabet.resize(count);
    return alphabet;
}

// The number of expected characters that did not arrive in order: length minus the longest
// common subsequence, found by the O((N+M)D) difference algorithm.
int wrongOrMissing(const std::u32string& expected, const std::u32string& received)
{
    const int n = int(expected.size()), m = int(received.size()), max = n + m;
    std::vector<int> v(2 * size_t(max) + 2, 0);
    for (int d = 0; d <= max; ++d) {
        for (int k = -d; k <= d; k += 2) {
            int x = (k == -d || (k != d && v[k - 1 + max] < v[k + 1 + max])) ? v[k + 1 + max] : v[k - 1 + max] + 1;
            int y = x - k;
            while (x < n && y < m && expected[x] == received[y]) {
                ++x;
                ++y;
            }
            v[k + max] = x;
            if (x >= n && y >= m)
                return (d + n - m) / 2;
        }
    }
    return n;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the terminal received in each run, kept when an archive folder is given, and the
// characters lost or wrong over all runs.
struct Archive {
    QString folder;
    int runs = 0;
    long long wrongOrMissing = 0;

    // The characters of `expected` that did not arrive in order, counted and the arrival kept.
    int check(const char* name, const QString& expected, const QByteArray& received)
    {
        const int errors = ::wrongOrMissing(expected.toStdU32String(), QString::fromUtf8(received).toStdU32String());
        wrongOrMissing += errors;
        if (!folder.isEmpty()) {
            QFile kept(u"%1/%2-%3.txt"_s.arg(folder).arg(++runs, 3, 10, QChar(u'0')).arg(QString::fromLatin1(name).replace(u' ', u'-')));
            if (kept.open(QIODevice::WriteOnly))
                kept.write(received);
        }
        return errors;
    }
};

Archive archive;

// Waits until the expected bytes are there or nothing more came for a while; the time of the
// last byte, from the start.
qint64 awaitArrival(const QString& output, qsizetype expectedBytes, const QElapsedTimer& started)
{
    qsizetype lastSize = -1;
    qint64 lastChange = 0;
    for (;;) {
        const qsizetype size = QFileInfo(output).size();
        if (size != lastSize) {
            lastSize = size;
            lastChange = started.elapsed();
        }
        if (size >= expectedBytes || started.elapsed() - lastChange > settleMs)
            return lastChange;
        QCoreApplication::processEvents();
        QThread::msleep(2);
    }
}

void typeWithEngine(const QString& text)
{
    std::atomic<bool> done{false};
    TextInjector::injectionQueue().submit([&] {
        TextInjector::typeText(text, 0, std::nullopt);
        done = true;
    });
    while (!done)
        QThread::msleep(5);
}

// The throughput of each run and the most characters any run got wrong or missed.
struct Runs {
    std::vector<double> charsPerSecond;
    int worstErrors = 0;

    void add(const char* name, const QString& text, const QString& output, qint64 ms)
    {
        charsPerSecond.push_back(ms > 0 ? double(text.toStdU32String().size()) * 1000.0 / double(ms) : 0.0);
        worstErrors = std::max(worstErrors, archive.check(name, text, readAll(output)));
    }

    void report(const char* typer, const char* name, qsizetype length)
    {
        std::sort(charsPerSecond.begin(), charsPerSecond.end());
        std::printf("%-8s %-16s %6lld chars  %9.0f %9.0f %9.0f chars/s  %6d wrong or missing\n", typer, name,
                    (long long)length, charsPerSecond.front(), charsPerSecond[charsPerSecond.size() / 2],
                    charsPerSecond.back(), worstErrors);
        std::fflush(stdout);
    }
};

// The keys lent to missing characters go back once the queue is idle; xdotool, which lends keys
// of its own, starts only after that.
void awaitKeymapRestored()
{
    for (;;) {
        std::atomic<int> lent{-1};
        TextInjector::injectionQueue().submit(
            [&lent] { lent = TextInjector::services().keyboard->keymapRestoreDue().has_value() ? 1 : 0; });
        while (lent < 0)
            QThread::msleep(1);
        if (lent == 0)
            return;
        QThread::msleep(20);
    }
}

qint64 typeOnce(const QString& text, const QString& output)
{
    QFile(output).resize(0);
    QElapsedTimer started;
    started.start();
    // Typing blocks the calling thread until its job ends, so arrival is watched meanwhile.
    std::atomic<qint64> arrival{-1};
    std::thread watcher([&] { arrival = awaitArrival(output, text.toUtf8().size(), started); });
    typeWithEngine(text);
    watcher.join();
    awaitKeymapRestored();
    return arrival;
}

// Milliseconds from the arrival of the first text to that of the second, both queued at once.
double nextJobWait(const char* name, const QString& first, const QString& second, const QString& output)
{
    QFile(output).resize(0);
    QElapsedTimer started;
    started.start();
    std::atomic<int> done{0};
    for (const QString& text : {first, second})
        TextInjector::injectionQueue().submit([text, &done] {
            TextInjector::typeText(text, 0, std::nullopt);
            ++done;
        });
    const qint64 firstArrived = awaitArrival(output, first.toUtf8().size(), started);
    const qint64 secondArrived = awaitArrival(output, (first + second).toUtf8().size(), started);
    while (done < 2)
        QThread::msleep(5);
    awaitKeymapRestored();
    if (const int errors = archive.check(name, first + second, readAll(output)))
        std::printf("  (%d characters of the two texts lost or wrong)\n", errors);
    return double(secondArrived - firstArrived);
}

void runNextJob(const char* name, const QString& first, const QString& second, const QString& output, int runs)
{
    std::vector<double> waits;
    for (int i = 0; i < runs; ++i)
        waits.push_back(nextJobWait("next-job", first, second, output));
    std::sort(waits.begin(), waits.end());
    std::printf("next job %-24s %9.0f %9.0f %9.0f ms after the first\n", name, waits.front(), waits[waits.size() / 2],
                waits.back());
    std::fflush(stdout);
}

qint64 xdotoolOnce(const QString& text, const QString& output)
{
    QTemporaryFile file;
    file.open();
    file.write(text.toUtf8());
    file.flush();
    QFile(output).resize(0);
    QElapsedTimer started;
    started.start();
    QProcess::execute(QStringLiteral("xdotool"), {"type", "--delay", "0", "--file", file.fileName()});
    return awaitArrival(output, text.toUtf8().size(), started);
}

using Typer = qint64 (*)(const QString& text, const QString& output);

void run(const char* typer, Typer type, const char* name, const QString& text, const QString& output, int runs)
{
    Runs measured;
    for (int i = 0; i < runs; ++i)
        measured.add(name, text, output, type(text, output));
    measured.report(typer, name, qsizetype(text.toStdU32String().size()));
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: typing_throughput OUTPUT_FILE [RUNS] [ARCHIVE_FOLDER]\n");
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    const int runs = argc >= 3 ? std::max(1, std::atoi(argv[2])) : 5;
    if (argc == 4) {
        archive.folder = QString::fromLocal8Bit(argv[3]);
        settleMs = loadedSettleMs;
    }
    // The desktop services are made on the main thread, before the injection thread needs them.
    TextInjector::services();
    const std::pair<const char*, QString> texts[] = {
        {"US layout", drawText(usLayoutAlphabet(), 10000, 1)},
        {"60 off-layout", drawText(offLayoutAlphabet(60), 1000, 2)},
        {"120 off-layout", drawText(offLayoutAlphabet(120), 1000, 3)},
    };
    // xdotool comes last: it changes the keymap once for each character the layout lacks, and keys
    // typed while the terminal still catches up with those changes come out wrong, whoever types them.
    for (const auto& [name, text] : texts)
        run("ours", typeOnce, name, text, output, runs);
    const QString offLayout = drawText(offLayoutAlphabet(60), 200, 4);
    runNextJob("of 20 layout characters", offLayout, drawText(usLayoutAlphabet(), 20, 5), output, runs);
    runNextJob("of the same 60 characters", offLayout, drawText(offLayoutAlphabet(60), 20, 6), output, runs);
    runNextJob("of 20 other off-layout", offLayout, drawText(offLayoutAlphabet(120).substr(60), 20, 7), output, runs);
    if (archive.folder.isEmpty()) {
        for (const auto& [name, text] : texts)
            run("xdotool", xdotoolOnce, name, text, output, runs);
    } else {
        std::printf("ours: %lld characters lost or wrong over %d runs; received texts in %s\n", archive.wrongOrMissing,
                    archive.runs, qPrintable(archive.folder));
    }
    // The keymap comes back when the queue is idle or stops; let it.
    TextInjector::injectionQueue().shutDown(std::chrono::seconds(2));
    return 0;
}
