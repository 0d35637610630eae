#include "WaitUntil.h"

#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"

#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

TEST(SingleInstanceTest, TheNameDependsOnTheDataFolderAlone)
{
    EXPECT_EQ(SingleInstance::serverNameFor("/home/a/.local/share/Vantrel"),
              SingleInstance::serverNameFor("/home/a/.local/share/Vantrel/"));
    EXPECT_NE(SingleInstance::serverNameFor("/home/a/.local/share/Vantrel"),
              SingleInstance::serverNameFor("/home/b/.local/share/Vantrel"));
}

TEST(SingleInstanceTest, ALaterStartFindsTheRunningOneAndAsksForThePanel)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    SingleInstance first(name);
    ASSERT_TRUE(first.claim());
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    SingleInstance second(name);
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(waitUntil([&reopened] { return reopened.count() == 1; }));
}

TEST(SingleInstanceTest, ASocketLeftByAnInstanceThatDiedIsTakenOver)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    QFile leftover(name);
    ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    leftover.close();

    SingleInstance instance(name);
    ASSERT_TRUE(instance.claim());
    QSignalSpy reopened(&instance, &SingleInstance::reopenRequested);
    EXPECT_FALSE(SingleInstance(name).claim());
    EXPECT_TRUE(waitUntil([&reopened] { return reopened.count() == 1; }));
}

TEST(SingleInstanceTest, StartsAtTheSameMomentLeaveOneRunningThatHearsFromAllOthers)
{
    QTemporaryDir dir;
    const QString name = dir.filePath("instance");
    constexpr int starts = 6;
    const QString startAt = QString::number(QDateTime::currentMSecsSinceEpoch() + 1500);
    std::vector<std::unique_ptr<QProcess>> children;
    for (int i = 0; i < starts; ++i) {
        children.push_back(std::make_unique<QProcess>());
        children.back()->start(QStringLiteral(VANTREL_SINGLE_INSTANCE_CHILD),
                               {name, QString::number(starts - 1), startAt});
    }
    QStringList outputs;
    for (auto& child : children) {
        ASSERT_TRUE(child->waitForFinished(30000));
        outputs << QString::fromLatin1(child->readAllStandardOutput()).simplified();
    }
    EXPECT_EQ(outputs.count(QStringLiteral("ended")), starts - 1) << outputs.join(" | ").toStdString();
    EXPECT_EQ(outputs.count(QStringLiteral("running asked %1").arg(starts - 1)), 1) << outputs.join(" | ").toStdString();
}

TEST(TerminationSignalsTest, TermAndIntArriveOnTheMainThreadAndThePreviousHandlersComeBack)
{
    struct sigaction before = {};
    sigaction(SIGTERM, nullptr, &before);
    {
        TerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        QSignalSpy requests(&termination, &TerminationSignals::terminationRequested);
        std::raise(SIGTERM);
        EXPECT_TRUE(waitUntil([&requests] { return requests.count() == 1; }));
        std::raise(SIGINT);
        EXPECT_TRUE(waitUntil([&requests] { return requests.count() == 2; }));
    }
    struct sigaction after = {};
    sigaction(SIGTERM, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}
