#include "insertion/TextInjector.h"

#include "insertion/InjectionQueue.h"
#include "insertion/InsertionServices.h"
#include "model/images/ImageFile.h"
#include "model/reporting/ErrorReporting.h"
#include "model/settings/SettingsManager.h"
#include "model/text/GraphemeCount.h"
#include "model/toasts/ToastManager.h"
#include "platform/alert/Alert.h"
#include "platform/clock/Clock.h"
#include "platform/keyboard/KeyboardEvents.h"
#include "platform/notifications/NotificationCenter.h"
#include "platform/pasteboard/Pasteboard.h"
#include "platform/permissions/InputPermissions.h"
#include "platform/workspace/Workspace.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

using namespace std::chrono_literals;

namespace {

const QString keyboardSourceFailure = QStringLiteral("Failed to create keyboard event source");
// Keys sent with no application to receive them would be lost without a trace.
const QString noTargetFailure =
    QStringLiteral("No application to insert into. Click into the window you are writing in, then try again.");
// A terminal takes Ctrl+V as a control byte for its program and Ctrl+Z as the signal that stops it.
const QString pictureRefusal = QStringLiteral("Pictures can't be inserted into a terminal.");
const QString undoRefusal = QStringLiteral("Undo can't be sent to a terminal.");

struct State {
    std::optional<InsertionServices> services;
    std::optional<RunningApplication> lastExternalApp;
    bool tracking = false;
    // Delayed insertions and re-activations; a task dropped here would never run.
    std::vector<ScheduledTask> scheduled;
};

State& state()
{
    static State s;
    return s;
}

void keep(ScheduledTask task)
{
    auto& tasks = state().scheduled;
    std::erase_if(tasks, [](const ScheduledTask& t) { return !t.isPending(); });
    tasks.push_back(std::move(task));
}

void onMainThread(std::function<void()> work)
{
    QMetaObject::invokeMethod(qApp, std::move(work), Qt::QueuedConnection);
}

// The keys typing lent to characters the layout lacks go back once the queue has had nothing to
// do for a moment, not inside the job: a job that comes sooner types with them at once.
void restoreKeymapWhenIdle()
{
    if (const auto due = TextInjector::services().keyboard->keymapRestoreDue())
        TextInjector::injectionQueue().runWhenIdle(*due, [] { TextInjector::services().keyboard->restoreKeymap(); });
}

void showErrorToastLater(const QString& message)
{
    onMainThread([message] { TextInjector::services().toasts->show(message, Toast::Style::error, 3.0); });
}

// Said as the insertion's failures are: a beep and an error toast.
void refuse(const QString& message)
{
    onMainThread([message] {
        QApplication::beep();
        TextInjector::services().toasts->show(message, Toast::Style::error, 3.0);
    });
}

// The application the keys go to, once a remembered one that has quit is forgotten; without one
// the user is told and nothing is sent.
std::optional<RunningApplication> currentTarget()
{
    auto& remembered = state().lastExternalApp;
    if (remembered && TextInjector::services().workspace->isTerminated(*remembered))
        remembered.reset();
    const auto target = TextInjector::targetApplication();
    if (!target)
        TextInjector::reportError(noTargetFailure);
    return target;
}

// The target of a keystroke that a terminal must not get; with a terminal in front the user hears
// the refusal and nothing is sent.
std::optional<RunningApplication> targetOtherThanTerminal(const QString& refusal)
{
    const auto target = currentTarget();
    if (!target || !target->terminal)
        return target;
    refuse(refusal);
    return std::nullopt;
}

// Every keystroke reaches the target the same way: it is brought back to the front 0.1 s after
// the click, and `job` joins the injection queue after 0.05 s when the target is in front, else
// after 0.25 s, once it is back; never before `earliest`.
void deliver(const RunningApplication& target, bool skipReactivation, std::chrono::milliseconds earliest,
             std::function<void()> job)
{
    InsertionServices& s = TextInjector::services();
    const auto delay = std::max(earliest, s.workspace->isActive(target) ? 50ms : 250ms);
    keep(s.clock->schedule(delay, [job = std::move(job)] { TextInjector::injectionQueue().submit(job); }));
    const qint64 pid = target.pid;
    if (!skipReactivation)
        keep(s.clock->schedule(100ms, [pid] { TextInjector::activateApplication(pid); }));
}

// The name a path ends in, as a file browser shows it ("/a/b/" ends in "b").
QString lastPathComponent(const QString& path)
{
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/')))
        trimmed.chop(1);
    return trimmed == QLatin1String("/") ? trimmed : trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

TextInjector::Strategy chooseStrategy(const QString& text, std::optional<TextInjector::Strategy> requested,
                                      bool instant)
{
    // Line breaks and tabs always travel as Return and Tab keys, so a text of nothing else is typed.
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            continue;
        if (requested)
            return *requested;
        return instant ? TextInjector::Strategy::clipboardPaste : TextInjector::Strategy::unicodeEvents;
    }
    return TextInjector::Strategy::unicodeEvents;
}

// Another application that takes part in the desktop becomes the one the text goes to.
void rememberIfExternal(const RunningApplication& app)
{
    if (app.bundleIdentifier != TextInjector::services().workspace->ownBundleIdentifier() && app.regular)
        state().lastExternalApp = app;
}

// Recorded on the injection queue as the job starts: counting the characters of a text of
// megabytes would hold the main thread for a second, and with reporting off nothing is counted.
void noteInjectionStarted(const QString& text, TextInjector::Strategy strategy, InjectionSpeed speed)
{
    if (!ErrorReporting::isEnabled())
        return;
    ErrorReporting::addBreadcrumb(QStringLiteral("injection"), QStringLiteral("Text injection started"),
                                  QVariantMap{{QStringLiteral("length"), int(graphemeCount(text))},
                                              {QStringLiteral("strategy"), TextInjector::strategyName(strategy)},
                                              {QStringLiteral("speed_setting"), label(speed)}});
}

void pause(std::chrono::microseconds duration)
{
    TextInjector::services().pause(duration);
}

int utf16Length(char32_t character)
{
    return character > 0xFFFF ? 2 : 1;
}

// On X11 the application that pastes fetches the text from us as it handles Ctrl+V, which a busy
// one does well after the keystroke: the clipboard is kept for it until it has read the text, or
// for a second in an application that never does. Only its own read counts: clipboard managers
// read every new clipboard at once.
void waitForTheTextToBeRead(Pasteboard& pasteboard)
{
    constexpr auto step = 5ms;
    for (auto waited = 0ms; !pasteboard.textWasRead() && waited < 1s; waited += step)
        pause(step);
}

} // namespace

const QString TextInjector::errorNotification = QStringLiteral("TextInjectorError");
const QString TextInjector::injectionQueueLabel = QStringLiteral("app.vantrel.textinjector");

QString TextInjector::strategyName(Strategy strategy)
{
    switch (strategy) {
    case Strategy::unicodeEvents:
        return QStringLiteral("unicodeEvents");
    case Strategy::clipboardPaste:
        return QStringLiteral("clipboardPaste");
    case Strategy::hybrid:
        return QStringLiteral("hybrid");
    }
    return {};
}

InsertionServices& TextInjector::services()
{
    auto& s = state();
    if (!s.services)
        s.services = InsertionServices::system();
    return *s.services;
}

void TextInjector::use(const InsertionServices& services)
{
    auto& s = state();
    s.services = services;
    s.lastExternalApp.reset();
    s.tracking = false;
    s.scheduled.clear();
}

InjectionQueue& TextInjector::injectionQueue()
{
    // Kept for the life of the process; never joined at exit. Its thread lets go of the keyboard
    // as it ends.
    static InjectionQueue* queue = new InjectionQueue(injectionQueueLabel, [] { services().keyboard->close(); });
    return *queue;
}

void TextInjector::inject(const QString& text, std::optional<Strategy> strategy, bool skipReactivation)
{
    if (text.isEmpty())
        return;
    InsertionServices& s = services();
    if (!s.permissions->isProcessTrusted()) {
        handleMissingPermission();
        return;
    }
    if (s.permissions->isSecureInputEnabled()) {
        handleSecureInput();
        return;
    }
    const auto target = currentTarget();
    if (!target)
        return;
    const qint64 pid = target->pid;
    const auto speed = s.settings->injectionSpeed();
    const InjectionTiming timing = s.settings->timing(speed, text);
    Strategy chosen = chooseStrategy(text, strategy, timing.paste);
    std::uint32_t perCharacter = timing.delayMicroseconds;
    // A terminal would get a control byte for Ctrl+V: the text is typed there, as fast as it goes.
    if (chosen == Strategy::clipboardPaste && target->terminal) {
        chosen = Strategy::unicodeEvents;
        perCharacter = 0;
    }

    deliver(*target, skipReactivation, 0ms, [text, chosen, speed, perCharacter, pid] {
        noteInjectionStarted(text, chosen, speed);
        if (chosen == Strategy::clipboardPaste)
            pasteText(text, pid);
        else
            typeText(text, perCharacter, pid);
    });
}

void TextInjector::startTrackingFrontmostApplication()
{
    auto& s = state();
    if (s.tracking)
        return;
    s.tracking = true;
    Workspace& workspace = *services().workspace;
    workspace.addActivationObserver(rememberIfExternal);
    // The application in front at start is where the user was working: on X11 the notes are
    // usually open before the panel starts, and no activation may follow before the first click.
    if (const auto front = workspace.frontmostApplication())
        rememberIfExternal(*front);
}

std::optional<RunningApplication> TextInjector::lastExternalApp()
{
    return state().lastExternalApp;
}

std::optional<RunningApplication> TextInjector::targetApplication()
{
    if (state().lastExternalApp)
        return state().lastExternalApp;
    Workspace& workspace = *services().workspace;
    const auto own = workspace.ownBundleIdentifier();
    // With the keyboard on no window at all (after one of our own dialogs closed) the choice is
    // the same as with our own window in front.
    const auto front = workspace.frontmostApplication();
    if (front && front->bundleIdentifier != own)
        return front;
    for (const RunningApplication& app : workspace.runningApplications()) {
        if (app.regular && app.bundleIdentifier != own)
            return app;
    }
    return std::nullopt;
}

void TextInjector::activateApplication(qint64 pid)
{
    services().workspace->activate(pid);
}

void TextInjector::handleMissingPermission()
{
    ErrorReporting::captureWarning(QStringLiteral("Accessibility permission missing - injection blocked"));
    ErrorReporting::addBreadcrumb(QStringLiteral("permissions"), QStringLiteral("Accessibility permission prompt shown"));
    onMainThread([] { showAccessibilityAlert(); });
}

void TextInjector::showAccessibilityAlert()
{
    services().permissions->isProcessTrusted(true);
    Alert::Request request;
    request.message = QStringLiteral("Accessibility Permission Needed");
    request.informativeText = QStringLiteral(
        "To insert text into other applications, Vantrel needs to send keystrokes through the X server "
        "(its XTEST extension).\n\n"
        "This is a one-time setup: log in to an X11 session whose X server offers XTEST\n\n"
        "Would you like to open Settings now?");
    request.style = Alert::Style::informational;
    request.buttons = {QStringLiteral("Open Settings"), QStringLiteral("Not Now")};
    const QIcon logo = QApplication::windowIcon();
    if (!logo.isNull())
        request.icon = logo.pixmap(64, 64);
    if (Alert::run(request) == QLatin1String("Open Settings"))
        services().workspace->openSystemSettings();
}

std::optional<QString> TextInjector::secureInputHolderName()
{
    const auto holder = services().permissions->secureInputHolder();
    if (!holder || *holder <= 0)
        return std::nullopt;
    for (const RunningApplication& app : services().workspace->runningApplications()) {
        if (app.pid == *holder)
            return app.localizedName;
    }
    return std::nullopt;
}

void TextInjector::handleSecureInput()
{
    const auto name = secureInputHolderName();
    ErrorReporting::addBreadcrumb(QStringLiteral("injection"), QStringLiteral("Injection blocked by Secure Input"),
                                  QVariantMap{{QStringLiteral("holder"), name.value_or(QStringLiteral("unknown"))}});
    const QString message =
        name ? *name + QStringLiteral(" is blocking typing (Secure Input). Click out of its password field or quit it, "
                                      "then try again.")
             : QStringLiteral("Secure Input is blocking typing: another application holds the keyboard. Click out of "
                              "any password field, or lock and unlock your screen.");
    showErrorToastLater(message);
}

void TextInjector::reportError(const QString& message)
{
    ErrorReporting::captureError(ReportedError{QStringLiteral("TextInjector"), 999, message});
    onMainThread([message] {
        QApplication::beep();
        services().notifications->post(errorNotification, {{QStringLiteral("message"), message}});
    });
}

QString TextInjector::preserveTrailingSpaces(const QString& text)
{
    qsizetype start = text.size();
    while (start > 0 && text.at(start - 1) == QLatin1Char(' '))
        --start;
    return text.left(start) + QString(text.size() - start, QChar(0x00A0));
}

void TextInjector::typeText(const QString& text, std::uint32_t perCharacterDelay, std::optional<qint64> pid)
{
    auto source = services().keyboard->createSource();
    if (!source) {
        ErrorReporting::captureError(
            ReportedError{QStringLiteral("TextInjector"), 100, QStringLiteral("Failed to create CGEventSource for unicode typing")});
        reportError(keyboardSourceFailure);
        return;
    }
    const QString typed = preserveTrailingSpaces(text);
    const std::u32string characters = typed.toStdU32String();
    const std::chrono::microseconds hold(perCharacterDelay);
    source->prepareText(characters);
    int failures = 0;
    for (const char32_t c : characters) {
        if (injectionQueue().isStopping())
            break;
        if (c == U'\t' || c == U'\n') {
            const KeyboardKey key = c == U'\t' ? KeyboardKey::tab : KeyboardKey::returnKey;
            source->postKey(key, false, true, pid);
            pause(hold);
            source->postKey(key, false, false, pid);
            continue;
        }
        if (!source->postCharacter(c, true, pid)) {
            failures += utf16Length(c);
            continue;
        }
        pause(hold);
        if (!source->postCharacter(c, false, pid))
            failures += utf16Length(c);
    }
    source.reset();
    restoreKeymapWhenIdle();
    if (failures > 0)
        ErrorReporting::captureWarning(QStringLiteral("Failed to type %1/%2 characters via unicode events")
                                           .arg(failures)
                                           .arg(graphemeCount(typed)));
}

void TextInjector::pasteText(const QString& text, std::optional<qint64> pid)
{
    const auto source = services().keyboard->createSource();
    if (!source) {
        ErrorReporting::captureError(ReportedError{QStringLiteral("TextInjector"), 101,
                                                   QStringLiteral("Failed to create CGEventSource for clipboard paste")});
        reportError(keyboardSourceFailure);
        return;
    }
    Pasteboard& pasteboard = *services().pasteboard;
    const QString pasted = preserveTrailingSpaces(text);
    const Pasteboard::Contents saved = pasteboard.save();
    pasteboard.setText(pasted, pid);
    const quint64 noted = pasteboard.changeCount();
    pause(10ms);
    source->postKey(KeyboardKey::v, true, true, pid);
    pause(5ms);
    source->postKey(KeyboardKey::v, true, false, pid);
    waitForTheTextToBeRead(pasteboard);
    pause(150ms);
    // A write by anyone else meanwhile wins over what we saved, unless it was a clipboard manager
    // that took our text over and serves it itself.
    if (pasteboard.changeCount() == noted || pasteboard.servesOnly(pasted))
        pasteboard.restore(saved);
}

void TextInjector::performUndo()
{
    if (!services().permissions->isProcessTrusted()) {
        handleMissingPermission();
        return;
    }
    if (const auto target = targetOtherThanTerminal(undoRefusal))
        deliver(*target, false, 0ms, [pid = target->pid] { sendCommandZ(pid); });
}

void TextInjector::sendCommandZ(qint64 pid)
{
    const auto source = services().keyboard->createSource();
    if (!source) {
        reportError(keyboardSourceFailure);
        return;
    }
    source->postKey(KeyboardKey::z, true, true, pid);
    pause(1ms);
    source->postKey(KeyboardKey::z, true, false, pid);
}

void TextInjector::pasteImage(const QString& path)
{
    // Never opens a named pipe or a device, which could block the main thread for good.
    const QImage image = readImageFile(path);
    if (image.isNull()) {
        showErrorToastLater(QStringLiteral("Image not found: ") + lastPathComponent(path));
        return;
    }
    onMainThread([image] { pasteImageFromPasteboard(image); });
}

void TextInjector::pasteImageFromPasteboard(const QImage& image)
{
    const auto target = targetOtherThanTerminal(pictureRefusal);
    if (!target)
        return;
    services().pasteboard->setImage(image);
    deliver(*target, false, 100ms, [pid = target->pid] { sendCommandV(pid); });
}

void TextInjector::sendCommandV(qint64 pid)
{
    const auto source = services().keyboard->createSource();
    if (!source) {
        showErrorToastLater(keyboardSourceFailure);
        return;
    }
    source->postKey(KeyboardKey::v, true, true, pid);
    source->postKey(KeyboardKey::v, true, false, pid);
}

void TextInjector::openFile(const QString& path)
{
    if (!QFileInfo::exists(path)) {
        showErrorToastLater(QStringLiteral("File not found: ") + lastPathComponent(path));
        return;
    }
    const QUrl url = QUrl::fromLocalFile(path);
    onMainThread([url] { services().workspace->openUrl(url); });
}
