// Saves panels in a process of its own, for the tests that need one.
//
// Without arguments it changes the panels and asks for a save without pause until it is killed,
// taking the outcomes of the saves as they arrive, as the program does while the user edits:
// the saves are written on the worker one after the other. Each round's panels are titled with
// the round and the number of panels it has. The kill test starts it in a throw-away home, waits
// for "saving" on its output (written after the first save) and kills it at a random moment. With --with-snapshots every other save removes most panels, which asks
// for a snapshot each time.
//
// With --load-then-save it loads, writes "loaded" and the outcome's number, waits for a line on
// its input and then saves one panel once. The tests of files the program may not read run it
// as an ordinary user.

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
        panel.title = QStringLiteral("Round %1 panel %2 of %3").arg(round).arg(p).arg(count);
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

    std::optional<PanelsStore::LoadOutcome> loaded;
    store.initialLoad([&loaded](PanelsStore::LoadOutcome outcome) { loaded = outcome; });
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);

    if (app.arguments().contains(QStringLiteral("--load-then-save"))) {
        std::printf("loaded %d\n", int(loaded->kind));
        std::fflush(stdout);
        std::getchar();
        store.setPanels(panels(1, 0));
        store.save();
        store.waitForSaves();
        return 0;
    }

    const bool withSnapshots = app.arguments().contains(QStringLiteral("--with-snapshots"));
    for (int round = 0;; ++round) {
        store.setPanels(panels(withSnapshots ? (round % 2 ? 2 : 12) : 1 + round % 7, round));
        store.save();
        QCoreApplication::processEvents();
        // Only once a first file exists is there something a kill could break.
        if (round == 0) {
            store.waitForSaves();
            std::printf("saving\n");
            std::fflush(stdout);
        }
    }
}
