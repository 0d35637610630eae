// A start of the program reduced to its single-instance step, for the racing test. Arguments:
// the socket name, the panels folder, the number of later starts the running one waits for, and the moment
// (milliseconds since the epoch) at which every start claims at once.
// Prints "running" and then "asked <n>" when it became the running one, "ended" when it handed
// over to it, "in use" when another session's holds the panels file, and "unchecked: <why>" when
// the panels folder could not be locked.

#include "app/SingleInstance.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>
#include <QTimer>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 5)
        return 2;
    const int expected = std::atoi(argv[3]);
    const qint64 startAt = std::atoll(argv[4]);
    while (QDateTime::currentMSecsSinceEpoch() < startAt)
        QThread::usleep(200);

    SingleInstance instance(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    switch (instance.claim()) {
    case SingleInstance::Claim::running:
        break;
    case SingleInstance::Claim::handedOver:
        std::printf("ended\n");
        return 0;
    case SingleInstance::Claim::panelsFileInUse:
        std::printf("in use\n");
        return 0;
    case SingleInstance::Claim::panelsFileUnchecked:
        std::printf("unchecked: %s\n", qPrintable(instance.panelsLockFailure()));
        return 0;
    }
    std::printf("running\n");
    std::fflush(stdout);
    int asked = 0;
    QObject::connect(&instance, &SingleInstance::reopenRequested, [&] {
        if (++asked == expected)
            application.quit();
    });
    QTimer::singleShot(20000, &application, &QCoreApplication::quit);
    application.exec();
    std::printf("asked %d\n", asked);
    return 0;
}
