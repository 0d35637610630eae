#include "WaitUntil.h"

#include "app/SingleInstance.h"
#include "app/TerminationSignals.h"

#include <QDir>
#include <QFile>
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
    EXPECT_FALSE(first.notifyRunningInstance());
    ASSERT_TRUE(first.listen());
    QSignalSpy reopened(&first, &SingleInstance::reopenRequested);

    SingleInstance second(name);
    EXPECT_TRUE(second.notifyRunningInstance());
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
    EXPECT_FALSE(instance.notifyRunningInstance());
    EXPECT_TRUE(instance.listen());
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
