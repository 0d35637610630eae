/*
 * Points the program's global hooks for alerts, file dialogs and text insertion at the fixture's
 * recording services while one test runs, and builds panels and files in the form the program
 * reads. launch() remembers the delegate it started, and savedPanels() uses it to let pending
 * writes finish before it decodes the file. The destructor hands alerts and dialogs to presenters
 * that live as long as the process, because the fixture's own go away with it.
 */
#include "AppFixture.h"

#include "RecordingServices.h"
#include "WaitUntil.h"

#include "app/AppDelegate.h"
#include "insertion/TextInjector.h"
#include "model/document/JsonWriter.h"
#include "model/document/PanelListCodec.h"
#include "model/reporting/ErrorReporting.h"
#include "model/text/UuidText.h"
#include "platform/alert/Alert.h"
#include "platform/filedialog/FileDialog.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Alerts and dialogs raised between tests are answered here, never on screen.
RecordingAlertPresenter& strayAlerts()
{
    static RecordingAlertPresenter presenter;
    return presenter;
}

RecordingFileDialogPresenter& strayDialogs()
{
    static RecordingFileDialogPresenter presenter;
    return presenter;
}

PanelDefinition panelWithButtons(const QString& title, int buttons)
{
    PanelDefinition panel = samplePanel(title, 0);
    // Buttons are 60 wide on a step of 70, so neighbours stay 10 apart: button 0 starts at x 10,
    // button 2 at 150.
    for (int i = 0; i < buttons; ++i)
        panel.buttons << PanelButton(QUuid::createUuid(), QStringLiteral("B%1").arg(i), 10.0 + 70 * i, 10, 60, 30);
    return panel;
}

} // namespace

AppFixture::AppFixture()
{
    ErrorReporting::setEnabled(true);
    Alert::use(alerts);
    FileDialog::use(dialogs);
    TextInjector::use(recordingServices(workspace, keyboard, permissions, pasteboard, sandbox.clock, sandbox.settings,
                                        sandbox.toasts));
}

AppFixture::~AppFixture()
{
    Alert::use(strayAlerts());
    FileDialog::use(strayDialogs());
}

AppServices AppFixture::services()
{
    return {StoreServices{sandbox.clock, sandbox.reporting.defaults, sandbox.settings, sandbox.backups, sandbox.toasts},
            quickActions, resourcesFolder};
}

QList<PanelDefinition> AppFixture::savedPanels()
{
    // The pointer clears itself when the delegate is destroyed, so after a test has dropped its
    // app there is nothing to wait for and the file is read as it stands.
    if (m_launched)
        m_launched->store().waitForSaves();
    const auto decoded = PanelListCodec::decode(sandbox.readPanelsFile());
    return decoded.ok() ? decoded.value() : QList<PanelDefinition>();
}

void AppFixture::addResource(const QString& name, const QByteArray& bytes) const
{
    QFile file(QDir(resources.path()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray AppFixture::panelFile(const QString& title, int buttons)
{
    return JsonWriter::textOf(panelWithButtons(title, buttons)).value();
}

QByteArray AppFixture::panelListFile(const QStringList& titles)
{
    QList<PanelDefinition> panels;
    for (const QString& title : titles)
        panels << panelWithButtons(title, 2);
    return PanelListCodec::encode(panels).value();
}

QStringList AppFixture::titles(const QList<PanelDefinition>& panels)
{
    QStringList result;
    for (const PanelDefinition& panel : panels)
        result << panel.title;
    return result;
}

void AppFixture::launch(AppDelegate& delegate)
{
    bool finished = false;
    // Connected before the launch starts, so a load that finishes during the call is noticed too.
    QObject::connect(&delegate, &AppDelegate::launchLoadFinished, [&finished] { finished = true; });
    m_launched = &delegate;
    delegate.applicationDidFinishLaunching();
    ASSERT_TRUE(waitUntil([&finished] { return finished; }, 10000));
}

QList<QVariantMap> AppFixture::reportedContexts() const
{
    QList<QVariantMap> contexts;
    // Captures without an error are passed over, so positions in the result count failures alone.
    for (const auto& capture : sandbox.reporting.client.captures()) {
        if (capture.error)
            contexts << capture.scope.context(QStringLiteral("error_context"));
    }
    return contexts;
}
