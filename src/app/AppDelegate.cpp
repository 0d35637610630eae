#include "app/AppDelegate.h"

#include "app/AppMenuBar.h"
#include "app/InspectorWindowPresenter.h"
#include "app/MainPanelWindow.h"
#include "app/MainView.h"
#include "app/PendingEditsFilter.h"
#include "app/settings/SettingsView.h"
#include "insertion/InsertionServices.h"
#include "insertion/TextInjector.h"
#include "inspector/InspectorCoordinator.h"
#include "inspector/InspectorWindow.h"
#include "library/widgets/LibraryWindows.h"
#include "model/dates/CachedDateFormatter.h"
#include "model/document/JsonNode.h"
#include "model/document/JsonText.h"
#include "model/document/PanelListCodec.h"
#include "model/reporting/ErrorReporting.h"
#include "model/text/SentenceStart.h"
#include "model/text/UuidText.h"
#include "platform/alert/Alert.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/files/RegularFile.h"
#include "platform/threads/AwaitWithoutInput.h"
#include "platform/windows/DesktopWindowHints.h"
#include "platform/workspace/Workspace.h"
#include "store/BackupManager.h"
#include "store/PanelsFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString restoreButton = QStringLiteral("Restore from Backup");
const QString tryAgainButton = QStringLiteral("Try Again");

void report(const ReportedError& error, const QString& action, const std::optional<QString>& file = std::nullopt)
{
    QVariantMap context{{QStringLiteral("action"), action}};
    if (file)
        context.insert(QStringLiteral("file"), *file);
    ErrorReporting::reportFailure(error, context);
}

// A file that gave no bytes, as a failure to report: why, in the system's words where it gave them.
ReportedError readFailure(const QString& path, const RegularFile::Contents& file)
{
    return {QStringLiteral("RegularFile"), int(file.status), RegularFile::failureReason(path, file, PanelsFile::maximumSize)};
}

QDateTime modificationDate(const QString& file)
{
    return QFileInfo(file).fileTime(QFileDevice::FileModificationTime);
}

// Where a copy offered for a restore lies and when it was made.
QString copyLines(const QString& copy)
{
    const QDateTime created = modificationDate(copy);
    const QString dateText =
        created.isValid() ? CachedDateFormatter::formatter(CachedDateFormatter::Format::withStyles(
                                                               CachedDateFormatter::Style::mediumStyle,
                                                               CachedDateFormatter::Style::shortStyle))
                                ->string(created)
                          : QStringLiteral("Unknown");
    return QStringLiteral("Backup file: ") + QDir::toNativeSeparators(copy) + QStringLiteral("\nCreated: ") + dateText;
}

// One starter panel file as a panel with fresh ids, or the reason it cannot be one.
std::variant<PanelDefinition, ReportedError> readStarterPanel(const QString& path)
{
    const RegularFile::Contents file = RegularFile::read(path, PanelsFile::maximumSize);
    if (file.status != RegularFile::Status::read)
        return readFailure(path, file);
    const JsonResult<QJsonValue> json = JsonText::parse(file.bytes);
    if (!json.ok())
        return ReportedError{QStringLiteral("AppDelegate"), 2, json.error().description()};
    JsonResult<PanelDefinition> decoded = PanelDefinition::fromJson(json.value());
    if (!decoded.ok())
        return ReportedError{QStringLiteral("AppDelegate"), 2, decoded.error().description()};
    PanelDefinition panel = std::move(decoded).value();
    panel.id = uuidText(QUuid::createUuid());
    for (PanelButton& button : panel.buttons)
        button.id = QUuid::createUuid();
    return panel;
}

// The first of the files that holds a list of panels, and its panels; else the first failure met.
struct RestoreSource {
    qsizetype index = -1;
    QList<PanelDefinition> panels;
    std::optional<ReportedError> failure;
};

// Reads and decodes on whatever thread runs it.
RestoreSource firstRestorable(const QStringList& candidates)
{
    RestoreSource found;
    for (qsizetype index = 0; index < candidates.size(); ++index) {
        const RegularFile::Contents file = RegularFile::read(candidates[index], PanelsFile::maximumSize);
        if (file.status != RegularFile::Status::read) {
            found.failure = found.failure.value_or(readFailure(candidates[index], file));
            continue;
        }
        if (JsonResult<QList<PanelDefinition>> decoded = PanelListCodec::decode(file.bytes); decoded.ok()) {
            found.index = index;
            found.panels = std::move(decoded).value();
            return found;
        }
        found.failure = found.failure.value_or(ReportedError{QStringLiteral("Vantrel"), 1, QStringLiteral("Unable to decode backup file")});
    }
    return found;
}

void showAlert(Alert::Style style, const QString& message, const QString& text)
{
    Alert::run({message, text, style, {QStringLiteral("OK")}, {}});
}

} // namespace

AppDelegate::AppDelegate(const AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_store(services.store)
    , m_inspectorCoordinator(std::make_unique<InspectorCoordinator>(&m_store))
    , m_inspectorWindow(std::make_unique<InspectorWindow>(services.store.defaults, services.store.toasts))
    , m_inspector(std::make_unique<InspectorWindowPresenter>(*m_inspectorWindow, *m_inspectorCoordinator))
{
}

AppDelegate::~AppDelegate() = default;

void AppDelegate::openSettings()
{
    if (!m_settingsWindow) {
        m_settingsWindow = std::make_unique<SettingsView>(SettingsServices::program(m_store, m_services.store));
        if (m_panel)
            DesktopWindowHints::keepAbove(*m_settingsWindow, *m_panel);
    }
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}

MainView* AppDelegate::mainView() const
{
    return m_mainView;
}

void AppDelegate::applicationDidFinishLaunching()
{
    // The file is read while the services start and the panel is built; its panels are applied
    // only once the panel is on screen, as before.
    m_store.readAhead();
    // Written only when they differ: every write of the defaults rewrites its whole file.
    UserDefaults& defaults = m_services.store.defaults;
    const QString keepsWindows = QStringLiteral("NSQuitAlwaysKeepsWindows");
    if (defaults.object(keepsWindows) != QVariant(false))
        defaults.set(keepsWindows, false);
    const auto identifier = TextInjector::services().workspace->ownBundleIdentifier();
    if (identifier && defaults.contains(QStringLiteral("NSWindow Frame ") + *identifier))
        defaults.remove(QStringLiteral("NSWindow Frame ") + *identifier);
    TextInjector::startTrackingFrontmostApplication();
    ErrorReporting::start();
    initializeApp();
}

void AppDelegate::initializeApp()
{
    if (m_hasInitialized)
        return;
    m_hasInitialized = true;
    ErrorReporting::addBreadcrumb(QStringLiteral("lifecycle"), QStringLiteral("App initializing"));
    // Queued, so the panel is on screen before the panels are read.
    QTimer::singleShot(0, this, &AppDelegate::loadPanelsAtLaunch);
    createMainPanel(new MainView(m_store, m_services, m_inspector.get()));
    m_inspectorWindow->keepAbove(m_panel.get());
    m_panel->orderFront();
    // After the menus' key filter and the edit-mode keys, which come with the panel on screen:
    // the filter installed last sees each key first.
    m_pendingEditsFilter = std::make_unique<PendingEditsFilter>(m_store);
}

void AppDelegate::createMainPanel(MainView* rootView)
{
    m_mainView = rootView;
    m_panel = std::make_unique<MainPanelWindow>(rootView, m_services.store.defaults);
    m_panel->setMenuBar(new AppMenuBar(*this, m_services, rootView->inspector()));
    // Alerts open above the floating panel, not hidden under it.
    Alert::setMainWindow(m_panel.get());
    // Edit mode takes keys (and text fields want typing); otherwise the user's application
    // keeps the keyboard.
    connect(&m_store, &PanelsStore::isEditingChanged, m_panel.get(),
            [this] { m_panel->setAcceptsFocus(m_store.isEditing()); });
}

void AppDelegate::loadPanelsAtLaunch()
{
    m_store.initialLoad([this](const PanelsStore::LoadOutcome& outcome) { launchOutcome(outcome); });
}

void AppDelegate::launchOutcome(const PanelsStore::LoadOutcome& outcome)
{
    using Kind = PanelsStore::LoadOutcome::Kind;
    switch (outcome.kind) {
    case Kind::loaded:
    case Kind::noFile:
        ensurePanelsExist();
        break;
    case Kind::decodeFailed:
        if (outcome.emergencyBackup) {
            offerEmergencyRestore(*outcome.emergencyBackup);
            break;
        }
        if (const auto older = findLatestEmergencyBackup()) {
            offerOlderEmergencyRestore(*older, outcome.failure);
            break;
        }
        [[fallthrough]];
    case Kind::readFailed:
        if (offerToKeepUnloadedFile(outcome.failure)) {
            m_store.retryLoad([this](const PanelsStore::LoadOutcome& again) { launchOutcome(again); });
            return;
        }
        // In memory only: the store writes nothing over the file it could not load.
        loadStarterPanelsOrWelcome();
        break;
    case Kind::alreadyLoaded:
        break;
    }
    m_store.selectFirstPanelIfNone();
    m_launchSettled = true;
    emit launchLoadFinished();
}

void AppDelegate::offerEmergencyRestore(const QString& emergencyCopy)
{
    askToRestore(QStringLiteral("Vantrel detected an error loading your panels and created an emergency backup.\n\n")
                     + copyLines(emergencyCopy)
                     + QStringLiteral("\n\nWould you like to restore your panels from this backup?"),
                 emergencyCopy);
}

void AppDelegate::offerOlderEmergencyRestore(const QString& olderCopy, const QString& failure)
{
    askToRestore(QStringLiteral("Vantrel detected an error loading your panels and could not make a copy of your panels "
                                "file, so it leaves the file as it is and saves nothing in this session:\n")
                     + QDir::toNativeSeparators(PanelsFile::location()) + QStringLiteral("\n\nReason: ") + asSentenceStart(failure)
                     + QStringLiteral("\n\nAn older emergency backup, made before this start, was found.\n\n")
                     + copyLines(olderCopy)
                     + QStringLiteral("\n\nWould you like to restore your panels from this older backup? They will "
                                      "not be saved in this session either."),
                 olderCopy);
}

void AppDelegate::askToRestore(const QString& informativeText, const QString& copy)
{
    Alert::Request request;
    request.message = QStringLiteral("Panel Loading Error Detected");
    request.informativeText = informativeText;
    request.style = Alert::Style::warning;
    request.buttons = {restoreButton, QStringLiteral("Start Fresh"), QStringLiteral("Cancel")};
    if (Alert::run(request) == restoreButton)
        restoreFrom(copy);
    else
        loadStarterPanelsOrWelcome();
}

std::optional<QString> AppDelegate::findLatestEmergencyBackup() const
{
    QStringList folders;
    for (const auto& folder : {m_services.store.backups.backupsDirectory(), m_services.store.backups.defaultBackupsDirectory()}) {
        if (folder && !folders.contains(QDir::cleanPath(*folder)))
            folders << QDir::cleanPath(*folder);
    }
    std::optional<QString> best;
    for (const QString& folder : folders) {
        for (const QFileInfo& entry : QDir(folder).entryInfoList(QDir::Files, QDir::Unsorted)) {
            if (!entry.fileName().startsWith(QLatin1String("panels_emergency_")))
                continue;
            if (!best || isModifiedLater(entry.filePath(), *best))
                best = entry.filePath();
        }
    }
    return best;
}

bool AppDelegate::isModifiedLater(const QString& file, const QString& than)
{
    // A date that cannot be read counts as the distant past.
    const QDateTime first = modificationDate(file);
    const QDateTime second = modificationDate(than);
    return first.isValid() && (!second.isValid() || first > second);
}

bool AppDelegate::offerToKeepUnloadedFile(const QString& failure)
{
    Alert::Request request;
    request.message = QStringLiteral("Your Panels Could Not Be Loaded");
    request.informativeText =
        QStringLiteral("Vantrel could not load your panels file and has left it untouched:\n") + PanelsFile::location()
        + QStringLiteral("\n\nReason: ") + asSentenceStart(failure)
        + QStringLiteral("\n\nUntil the file loads, Vantrel saves nothing, so nothing is written over it. Fix the "
                         "problem and choose \"") + tryAgainButton
        + QStringLiteral("\", or continue with the starter panels; changes made to them in this session will not be "
                         "saved.");
    request.style = Alert::Style::critical;
    request.buttons = {tryAgainButton, QStringLiteral("Continue Without Saving")};
    return Alert::run(request) == tryAgainButton;
}

// The emergency copy holds the very bytes that failed to decode, so it restores only when the
// decoder has since learnt to read them; the snapshots taken before saves are tried next. They
// are read off the main thread, so a large one does not freeze the window.
void AppDelegate::restoreFrom(const QString& emergencyCopy)
{
    const QStringList candidates = QStringList{emergencyCopy} + m_services.store.backups.snapshotPanelsFiles();
    const RestoreSource found = awaitWithoutInput(QtConcurrent::run([candidates] { return firstRestorable(candidates); }));
    if (found.index >= 0) {
        restored(found.panels, found.index == 0 ? QStringLiteral("the emergency backup")
                                                : QStringLiteral("the snapshot \"")
                                                      + QFileInfo(QFileInfo(candidates[found.index]).path()).fileName()
                                                      + QStringLiteral("\" in the backups folder"));
        return;
    }
    report(*found.failure, QStringLiteral("emergency_restore"), QFileInfo(emergencyCopy).fileName());
    showAlert(Alert::Style::critical, QStringLiteral("Restore Failed"),
              QStringLiteral("Could not restore from backup: ") + found.failure->description);
    loadStarterPanelsOrWelcome();
}

void AppDelegate::restored(const QList<PanelDefinition>& panels, const QString& source)
{
    m_store.setPanels(panels);
    if (!panels.isEmpty())
        m_store.setSelectedPanelID(panels.first().id);
    m_store.save();
    // Restored is said once they are in the file.
    m_store.waitForSaves();
    QString text = QString::number(panels.size()) + QStringLiteral(" panel(s) have been restored from ") + source
                   + QLatin1Char('.');
    // No copy holds the file that failed to load, so it stays as it is.
    if (m_store.saveBlockedReason())
        text += QStringLiteral("\n\nThey are not saved in this session: your panels file is left as it is.");
    showAlert(Alert::Style::informational, QStringLiteral("Restore Successful"), text);
}

void AppDelegate::loadStarterPanelsOrWelcome()
{
    loadBundledPanels();
    if (m_store.panels().isEmpty())
        createDefaultPanel();
}

void AppDelegate::ensurePanelsExist()
{
    if (m_store.panels().isEmpty())
        loadStarterPanelsOrWelcome();
}

void AppDelegate::loadBundledPanels()
{
    if (!m_services.resourcesFolder)
        return;
    const QDir folder(*m_services.resourcesFolder);
    if (!folder.exists() || !folder.isReadable()) {
        report({QStringLiteral("AppDelegate"), 1, QStringLiteral("The resources folder cannot be listed")},
               QStringLiteral("load_bundled_panels_directory"));
        return;
    }
    QList<PanelDefinition> panels;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::Name)) {
        if (entry.suffix() != QLatin1String("vtp"))
            continue;
        auto panel = readStarterPanel(entry.filePath());
        if (auto* failure = std::get_if<ReportedError>(&panel))
            report(*failure, QStringLiteral("load_bundled_panel"), entry.fileName());
        else
            panels << std::get<PanelDefinition>(std::move(panel));
    }
    if (panels.isEmpty())
        return;
    m_store.setPanels(panels);
    m_store.setSelectedPanelID(panels.first().id);
    m_store.save();
}

PanelDefinition AppDelegate::welcomePanel()
{
    struct Row {
        const char* label;
        const char* output;
        double x, y, width;
        const char* color;
    };
    static const Row rows[] = {
        {"Hello", "Hello, thank you for your visit today.", 20, 10, 80, "#3B82F6"},
        {"Goodbye", "Thank you for visiting. Take care and see you next time!", 110, 10, 80, "#10B981"},
        {"Welcome Message", "Welcome to our clinic! We're here to help you with all your healthcare needs.", 20, 60, 130,
         "#8B5CF6"},
    };
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = QStringLiteral("Welcome");
    panel.accentHex = QStringLiteral("#3B82F6");
    for (const Row& row : rows) {
        PanelButton button(QUuid::createUuid(), QString::fromUtf8(row.label), row.x, row.y, row.width, 40);
        button.output = QString::fromUtf8(row.output);
        button.colorHex = QString::fromLatin1(row.color);
        button.updateCachedColors();
        panel.buttons << button;
    }
    return panel;
}

void AppDelegate::createDefaultPanel()
{
    const PanelDefinition panel = welcomePanel();
    m_store.setPanels({panel});
    m_store.setSelectedPanelID(panel.id);
    m_store.save();
}

void AppDelegate::applicationShouldHandleReopen()
{
    if (m_panel)
        m_panel->reopen();
}

void AppDelegate::openPanelBuilder()
{
    LibraryWindows::openPanelBuilder(m_store, Workspace::system(), m_panel.get());
}

void AppDelegate::openVariablesHelp()
{
    LibraryWindows::openVariablesHelp(m_store, m_panel.get());
}

void AppDelegate::applicationWillTerminate()
{
    m_store.cancelPendingCommit();
    if (m_launchSettled)
        persistPanels();
    // The last edits are in the file before the program ends.
    m_store.waitForSaves();
    if (m_panel)
        m_panel->saveFrame();
    // And the last settings, the frame and the sheets the store handed over among them.
    m_services.store.defaults.waitForWrites();
}

// Until the launch has settled (the file read, the recovery question answered) the store holds
// nothing of the user's, and saving it would put an empty list where the file the user is being
// asked about still is.
void AppDelegate::persistPanels()
{
    m_store.commitPendingEdits();
    if (m_store.isEditing()) {
        m_store.commitWorkingButtons();
        m_store.endEditSession();
    } else {
        m_store.save();
    }
}
