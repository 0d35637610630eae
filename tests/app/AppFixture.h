#pragma once

#include "StoreSandbox.h"

#include "app/AppServices.h"
#include "insertion/quickactions/QuickActionStorage.h"
#include "platform/alert/RecordingAlertPresenter.h"
#include "platform/filedialog/RecordingFileDialogPresenter.h"
#include "platform/keyboard/RecordingKeyboardEvents.h"
#include "platform/pasteboard/RecordingPasteboard.h"
#include "platform/permissions/RecordingInputPermissions.h"
#include "platform/workspace/RecordingWorkspace.h"

#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class AppDelegate;

// The application shell with everything it touches kept private to one test: the store's
// sandbox (a throw-away home with the panels file, backups and defaults, a clock moved by hand,
// recording error reports), alerts and file dialogs answered from lists, the insertion engine on recording
// desktop services, and a resources folder of the test's own.
class AppFixture : public ::testing::Test {
protected:
    AppFixture();
    ~AppFixture() override;

    AppServices services();

    // The panels file as the store reads it once the saves asked for (by the sandbox's store and
    // by the launched program's) are written; empty when it does not read.
    QList<PanelDefinition> savedPanels();
    void addResource(const QString& name, const QByteArray& bytes) const;
    // A panel in its file form, with `buttons` buttons.
    static QByteArray panelFile(const QString& title, int buttons = 1);
    static QByteArray panelListFile(const QStringList& titles);
    static QStringList titles(const QList<PanelDefinition>& panels);

    // Runs the launch as the program does and waits until the panels are settled.
    void launch(AppDelegate& delegate);
    // The contexts of the reported failures, oldest first.
    QList<QVariantMap> reportedContexts() const;

    StoreSandbox sandbox;
    QuickActionStorage quickActions{sandbox.reporting.defaults};
    RecordingAlertPresenter alerts;
    RecordingFileDialogPresenter dialogs;
    RecordingWorkspace workspace;
    RecordingInputPermissions permissions;
    RecordingKeyboardEvents keyboard;
    RecordingPasteboard pasteboard;
    QTemporaryDir resources;
    std::optional<QString> resourcesFolder = resources.path();

private:
    QPointer<AppDelegate> m_launched;
};
