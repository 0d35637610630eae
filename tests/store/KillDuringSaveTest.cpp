#include "TempHome.h"
#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

namespace {

int killCount(int otherwise)
{
    const int asked = qEnvironmentVariableIntValue("VANTREL_KILL_TEST_COUNT");
    return asked > 0 ? asked : otherwise;
}

// Starts the saving program, waits until it has saved once and until `ready` holds, and kills it
// at a random moment.
void killWhileSaving(const QStringList& arguments, QRandomGenerator& random, int round,
                     const std::function<bool()>& ready = [] { return true; })
{
    QProcess child;
    child.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
    child.start(QStringLiteral(SAVE_LOOP_PROGRAM), arguments);
    ASSERT_TRUE(child.waitForStarted(10000));
    ASSERT_TRUE(child.waitForReadyRead(10000)) << "round " << round;
    ASSERT_TRUE(waitUntil(ready, 10000)) << "round " << round;
    QThread::usleep(random.bounded(40000));
    child.kill();
    ASSERT_TRUE(child.waitForFinished(10000));
}

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A snapshot is whole when its copy decodes and it holds one readable file per panel of it.
bool isWholeSnapshot(const QString& folder)
{
    const auto panels = PanelListCodec::decode(contentOf(QDir(folder).filePath(QStringLiteral("panels.json"))));
    const qsizetype files = QDir(QDir(folder).filePath(QStringLiteral("Panels"))).entryList(QDir::Files).size();
    return panels.ok() && files == panels.value().size();
}

// The panels of one round of the saving program, all of them: each title names the round and
// the number of panels it had.
bool isOneWholeRound(const QList<PanelDefinition>& panels)
{
    static const QRegularExpression title(QStringLiteral("^Round (\\d+) panel \\d+ of (\\d+)$"));
    QSet<QString> rounds;
    for (const PanelDefinition& panel : panels) {
        const QRegularExpressionMatch match = title.match(panel.title);
        if (!match.hasMatch() || match.captured(2).toInt() != panels.size())
            return false;
        rounds.insert(match.captured(1));
    }
    return rounds.size() == 1;
}

} // namespace

// A save interrupted at any moment leaves either the old or the new complete file, while the
// saves are written on the worker and the panels change under them.
TEST(KillDuringSaveTest, TheFileAlwaysDecodesAfterAKillInTheMiddleOfSaving)
{
    const int kills = killCount(200);
    TempHome home;
    const QString file = QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/panels.json"));
    QRandomGenerator random(20261216);
    int decoded = 0;
    for (int round = 0; round < kills; ++round) {
        killWhileSaving({}, random, round);
        const auto panels = PanelListCodec::decode(contentOf(file));
        ASSERT_TRUE(panels.ok()) << "round " << round << ": " << panels.error().description().toStdString();
        ASSERT_TRUE(isOneWholeRound(panels.value())) << "round " << round;
        ++decoded;
    }
    EXPECT_EQ(decoded, kills);
}

// Snapshots are written behind the saves: a kill in the middle of one leaves the panels file
// whole, and every snapshot finished before as it was; an unfinished one is never seen as one.
TEST(KillDuringSaveTest, AKillDuringABackgroundSnapshotLeavesTheFileAndEarlierSnapshotsWhole)
{
    const int kills = killCount(200) / 4;
    TempHome home;
    const QString file = QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/panels.json"));
    const QDir snapshots(QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/Backups/Snapshots")));
    QRandomGenerator random(20261217);
    QMap<QString, QByteArray> finished;
    // The first kill comes after a first snapshot, however slow the build is at writing one, so
    // that the later kills meet snapshots finished before them.
    const auto firstSnapshotTaken = [&] { return !snapshots.entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty(); };
    for (int round = 0; round < kills; ++round) {
        killWhileSaving({QStringLiteral("--with-snapshots")}, random, round, firstSnapshotTaken);
        ASSERT_TRUE(PanelListCodec::decode(contentOf(file)).ok()) << "round " << round;
        for (const QString& name : snapshots.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString folder = snapshots.filePath(name);
            const QByteArray digest =
                QCryptographicHash::hash(contentOf(QDir(folder).filePath(QStringLiteral("panels.json"))),
                                         QCryptographicHash::Sha256);
            if (finished.contains(name)) {
                EXPECT_EQ(finished.value(name), digest) << "round " << round << ": " << name.toStdString();
                continue;
            }
            ASSERT_TRUE(isWholeSnapshot(folder)) << "round " << round << ": " << name.toStdString();
            finished.insert(name, digest);
        }
        for (const QString& name : finished.keys())
            EXPECT_TRUE(snapshots.exists(name)) << "round " << round << ": " << name.toStdString();
    }
    EXPECT_FALSE(finished.isEmpty());
}
