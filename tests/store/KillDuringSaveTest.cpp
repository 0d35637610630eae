#include "TempHome.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QThread>

#include <gtest/gtest.h>

// A save interrupted at any moment leaves either the old or the new complete file.
TEST(KillDuringSaveTest, TheFileAlwaysDecodesAfterAKillInTheMiddleOfSaving)
{
    const int kills = qEnvironmentVariableIntValue("VANTREL_KILL_TEST_COUNT") > 0
                          ? qEnvironmentVariableIntValue("VANTREL_KILL_TEST_COUNT")
                          : 200;
    TempHome home;
    const QString file = QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/panels.json"));
    QRandomGenerator random(20261216);
    int decoded = 0;
    for (int round = 0; round < kills; ++round) {
        QProcess child;
        child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        child.start(QStringLiteral(SAVE_LOOP_PROGRAM), {});
        ASSERT_TRUE(child.waitForStarted(10000));
        ASSERT_TRUE(child.waitForReadyRead(10000)) << "round " << round;
        QThread::usleep(random.bounded(40000));
        child.kill();
        ASSERT_TRUE(child.waitForFinished(10000));

        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << "round " << round;
        const auto panels = PanelListCodec::decode(saved.readAll());
        ASSERT_TRUE(panels.ok()) << "round " << round << ": " << panels.error().description().toStdString();
        ++decoded;
    }
    EXPECT_EQ(decoded, kills);
}
