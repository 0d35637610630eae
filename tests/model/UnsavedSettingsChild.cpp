// Changes two settings over the defaults file named on the command line, as the program does,
// and prints what came of it: each toast shown, then the settings as the run holds them.

#include "model/settings/SettingsManager.h"
#include "model/toasts/ToastManager.h"
#include "platform/clock/ManualClock.h"
#include "platform/defaults/UserDefaults.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    ManualClock clock;
    ToastManager toasts(clock, NotificationCenter::shared());
    QObject::connect(&toasts, &ToastManager::currentToastChanged, [&toasts] {
        if (const std::optional<Toast> toast = toasts.currentToast()) {
            std::printf("toast %d %s\n", int(toast->style), toast->message.toUtf8().constData());
        }
    });
    UserDefaults defaults(QString::fromLocal8Bit(argv[1]));
    SettingsManager settings(defaults);
    settings.setMutedButtonColors(true);
    settings.setNavPillScale(0.5);
    // The failure is found by the writes, which run on a thread of their own.
    defaults.waitForWrites();
    // Notifications reach the toasts through two queued calls.
    for (int round = 0; round < 3; ++round)
        QCoreApplication::processEvents();
    std::printf("muted %d scale %g stored %g\n", int(settings.mutedButtonColors()), settings.navPillScale(),
                defaults.doubleValue(QStringLiteral("settings.navPillScale")));
    return 0;
}
