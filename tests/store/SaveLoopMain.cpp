// Saves panels without pause until it is killed. The kill test starts it in a throw-away home,
// waits for "saving" on its output (written after the first save) and kills it at a random moment.

#include "model/settings/SettingsManager.h"
#include "model/text/UuidText.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/Clock.h"
#include "platform/defaults/UserDefaults.h"
#include "store/BackupManager.h"
#include "store/PanelsStore.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

QList<PanelDefinition> panels(int count, int round)
{
    QList<PanelDefinition> list;
    for (int p = 0; p < count; ++p) {
        PanelDefinition panel;
        panel.id = uuidText(QUuid::createUuid());
        panel.title = QStringLiteral("Round %1 panel %2").arg(round).arg(p);
        for (int b = 0; b < 50; ++b)
            panel.buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("Button %1").arg(b), b * 10.0, p, 60, 30));
        list.append(panel);
    }
    return list;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    UserDefaults defaults(QDir::temp().filePath(QStringLiteral("save-loop-defaults-%1.json").arg(QCoreApplication::applicationPid())));
    SettingsManager settings(defaults);
    settings.setAutoBackupEnabled(false);
    BackupManager backups(settings, Clock::system());
    ToastManager toasts(Clock::system(), NotificationCenter::shared());
    PanelsStore store(StoreServices{Clock::system(), defaults, settings, backups, toasts});

    bool loaded = false;
    store.initialLoad([&loaded](PanelsStore::LoadOutcome) { loaded = true; });
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    for (int round = 0;; ++round) {
        store.setPanels(panels(1 + round % 7, round));
        store.save();
        // Only once a first file exists is there something a kill could break.
        if (round == 0) {
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
