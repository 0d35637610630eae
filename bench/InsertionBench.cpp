// What a click on a button costs the main thread from the button's text to the job that waits
// for its insertion delay: the whole-text commands, the variables, the undo marker, the gates and
// the timing (Auto), with an editor in front and error reporting on. Ordinary texts against texts of 50 MB: plain words as a long panels
// file holds them, words with accents, emoji and line ends, and plain words with one variable at
// the end (which makes a new text). A click must answer within 100 ms, also with 50 MB.
//
// The main runs it with a Qt application on the offscreen platform; the typing and pasting never
// run (the clock that would hand the job to the injection thread never moves).

#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "insertion/VariablesSystem.h"
#include "model/reporting/ErrorReporting.h"
#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/ManualClock.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/identity/RecordingUserIdentity.h"
#include "platform/keyboard/RecordingKeyboardEvents.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/pasteboard/RecordingPasteboard.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/reporting/RecordingReportingClient.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype longUnits = 50 * 1024 * 1024;

QString repeatedTo(const QString& piece, qsizetype units)
{
    return piece.repeated(int(units / piece.size()));
}

const QString& ordinaryText()
{
    static const QString text = u"Patient seen and examined. No acute distress; plan discussed and agreed."_s;
    return text;
}

const QString& ordinaryTextWithVariables()
{
    static const QString text = u"Seen on {{date}} at {{time}} by {{username}}.{{enter}}Plan: review in 2 weeks."_s;
    return text;
}

const QString& longPlainText()
{
    static const QString text = repeatedTo(u"Output "_s, longUnits);
    return text;
}

// Accented letters as written and as combining marks, an emoji with a skin tone, a family
// joined by zero-width joiners, a flag, Hangul and a Windows line end.
const QString& longMixedText()
{
    static const QString text = repeatedTo(
        u"Überweisung an Dr. Müller e\u0301 \U0001F44D\U0001F3FD \U0001F468\u200D\U0001F469\u200D\U0001F467 "
        u"\U0001F1E9\U0001F1EA \uD55C\uAD6D\r\n"_s,
        longUnits);
    return text;
}

const QString& longTextWithVariable()
{
    static const QString text = longPlainText() + u"{{date}}"_s;
    return text;
}

// The engine wired to recording doubles, as the tests wire it, with the editor in front.
struct ClickBench {
    ClickBench()
    {
        ErrorReporting::use(reporting, defaults);
        ErrorReporting::setEnabled(true);
        services.workspace = &workspace;
        services.keyboard = &keyboard;
        services.permissions = &permissions;
        services.pasteboard = &pasteboard;
        services.clock = &clock;
        services.settings = &settings;
        services.toasts = &toasts;
        services.notifications = &NotificationCenter::shared();
        services.identity = &identity;
        services.pause = [](std::chrono::microseconds) {};
        const RunningApplication editor = RecordingWorkspace::application(10, u"org.editor"_s, u"org.editor"_s);
        workspace.setRunningApplications({editor});
        workspace.setFrontmostApplication(editor);
        forgetClicks();
    }

    // Drops the waiting jobs with the texts they hold, and the breadcrumbs.
    void forgetClicks()
    {
        TextInjector::use(services);
        clock.advance(std::chrono::seconds(1));
        reporting.clear();
    }

    QTemporaryDir home;
    UserDefaults defaults{home.filePath(u"defaults.json"_s)};
    SettingsManager settings{defaults};
    ManualClock clock;
    ToastManager toasts{clock, NotificationCenter::shared()};
    RecordingWorkspace workspace;
    RecordingKeyboardEvents keyboard;
    RecordingInputPermissions permissions;
    RecordingPasteboard pasteboard;
    RecordingUserIdentity identity;
    RecordingReportingClient reporting;
    InsertionServices services;
};

void runClicks(benchmark::State& state, const QString& text)
{
    ClickBench bench;
    for (auto _ : state) {
        VariablesSystem::processAndInject(text, std::nullopt, false);
        state.PauseTiming();
        bench.forgetClicks();
        state.ResumeTiming();
    }
}

void BM_ClickOrdinary(benchmark::State& state)
{
    runClicks(state, ordinaryText());
}

void BM_ClickOrdinaryWithVariables(benchmark::State& state)
{
    runClicks(state, ordinaryTextWithVariables());
}

void BM_ClickLongPlain(benchmark::State& state)
{
    runClicks(state, longPlainText());
}

void BM_ClickLongMixed(benchmark::State& state)
{
    runClicks(state, longMixedText());
}

void BM_ClickLongWithVariable(benchmark::State& state)
{
    runClicks(state, longTextWithVariable());
}

} // namespace

BENCHMARK(BM_ClickOrdinary)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickOrdinaryWithVariables)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickLongPlain)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClickLongMixed)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ClickLongWithVariable)->Unit(benchmark::kMillisecond)->Iterations(5);
