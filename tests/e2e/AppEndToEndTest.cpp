#include "QtPrinting.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include "model/document/PanelListCodec.h"
#include "model/document/PanelDefinition.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray damagedPanels = "{not json";

// The program's managed windows of that type that are on screen; all of them are titled "Vantrel".
QStringList shownWindows(X11Session& session, const QString& type)
{
    QStringList shown;
    for (const QString& window :
         QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", "^Vantrel$"}))
             .split('\n', Qt::SkipEmptyParts)) {
        if (session.windowType(window) == type)
            shown << window;
    }
    return shown;
}

// The managed windows from bottom to top.
QStringList stackingOrder(X11Session& session)
{
    const QString line = QString::fromLatin1(session.run("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}));
    QStringList windows;
    for (const QString& hex : line.section('#', 1).split(',', Qt::SkipEmptyParts))
        windows << QString::number(hex.trimmed().toULongLong(nullptr, 16));
    return windows;
}

// The window's content in screen coordinates.
QRect clientRect(X11Session& session, const QString& window)
{
    // xwininfo, not xdotool: xdotool adds the frame's extents to the position of a framed window.
    const QString info = QString::fromLatin1(session.run("xwininfo", {"-id", window}));
    auto value = [&info](const char* key) { return info.section(QString(key) + ":", 1).section('\n', 0, 0).trimmed().toInt(); };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

// The window with the frame the window manager put around it, title bar included.
QRect frameRect(X11Session& session, const QString& window)
{
    const QStringList extents = QString::fromLatin1(session.run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}))
                                    .section('=', 1)
                                    .split(',', Qt::SkipEmptyParts);
    const QRect client = clientRect(session, window);
    if (extents.size() != 4)
        return client;
    return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                           extents[3].trimmed().toInt());
}

QRect screenRect(X11Session& session)
{
    const QStringList size = QString::fromLatin1(session.run("xdotool", {"getdisplaygeometry"})).split(' ');
    return {0, 0, size.value(0).toInt(), size.value(1).trimmed().toInt()};
}

// Every entry under the folder with what a change to it would change: its kind, size, time of
// modification and, for a file, its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator entry(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                       QDirIterator::Subdirectories);
    while (entry.hasNext()) {
        const QString path = entry.next();
        struct stat status {};
        ::lstat(QFile::encodeName(path).constData(), &status);
        QByteArray state = QByteArray::number(status.st_mode) + ' ' + QByteArray::number(qint64(status.st_size)) + ' '
                         + QByteArray::number(qint64(status.st_mtim.tv_sec)) + '.'
                         + QByteArray::number(qint64(status.st_mtim.tv_nsec));
        QFile file(path);
        if (S_ISREG(status.st_mode) && file.open(QIODevice::ReadOnly))
            state += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
        entries.insert(path, state);
    }
    return entries;
}

QStringList changedEntries(const QMap<QString, QByteArray>& before, const QMap<QString, QByteArray>& after)
{
    QStringList changed;
    for (auto entry = before.begin(); entry != before.end(); ++entry) {
        if (after.value(entry.key()) != entry.value())
            changed << entry.key();
    }
    for (auto entry = after.begin(); entry != after.end(); ++entry) {
        if (!before.contains(entry.key()))
            changed << entry.key();
    }
    return changed;
}

void click(X11Session& session, const QPoint& point)
{
    session.run("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click", "1"});
}

} // namespace

// The real program under a window manager, started while another application has the keyboard.
class AppEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
        terminal = session.startTerminal("target");
        session.activate(terminal.window);
        ASSERT_EQ(session.activeWindow(), terminal.window);
    }

    QString panelsFile() const { return session.filePath("home/.local/share/Vantrel/panels.json"); }

    QProcess& startVantrel() { return session.start(VANTREL_PROGRAM, {}); }

    // A panels file that does not decode, so the start offers the recovery alert.
    void writeDamagedPanelsFile()
    {
        QDir().mkpath(QFileInfo(panelsFile()).path());
        QFile file(panelsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damagedPanels);
    }

    QList<PanelDefinition> savedPanels() const
    {
        QFile file(panelsFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const auto panels = PanelListCodec::decode(file.readAll());
        return panels.ok() ? panels.value() : QList<PanelDefinition>();
    }

    // The one alert on screen once it is there; empty when none came.
    QString awaitAlert()
    {
        QStringList alerts;
        waitUntil(
            [&] {
                QThread::msleep(50);
                alerts = shownWindows(session, "DIALOG");
                return !alerts.isEmpty();
            },
            20000);
        return alerts.size() == 1 ? alerts.first() : QString();
    }

    // The panel's window once it is mapped and the panels file once the launch has written it.
    QString awaitPanel()
    {
        QString window;
        waitUntil(
            [&] {
                QThread::msleep(50);
                const QStringList shown = shownWindows(session, "NORMAL");
                window = shown.isEmpty() ? QString() : shown.first();
                return !window.isEmpty() && QFile::exists(panelsFile());
            },
            20000);
        return window;
    }

    X11Session session;
    X11Session::Terminal terminal;
};

TEST_F(AppEndToEndTest, ThePanelFloatsAboveTheActiveApplicationWithoutTakingItsKeyboard)
{
    QProcess& vantrel = startVantrel();
    const QString panel = awaitPanel();
    ASSERT_FALSE(panel.isEmpty()) << vantrel.readAllStandardError().toStdString();

    EXPECT_EQ(session.activeWindow(), terminal.window);
    const QStringList order = stackingOrder(session);
    ASSERT_TRUE(order.contains(terminal.window) && order.contains(panel)) << order.join(' ').toStdString();
    EXPECT_GT(order.indexOf(panel), order.indexOf(terminal.window));
    EXPECT_TRUE(session.run("xprop", {"-id", panel, "_NET_WM_DESKTOP"}).contains("4294967295"));

    // A click on the panel leaves the keyboard where it was.
    click(session, clientRect(session, panel).center());
    QThread::msleep(300);
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(AppEndToEndTest, ASecondStartLeavesOnePanelAndTermSavesThePanels)
{
    QProcess& vantrel = startVantrel();
    ASSERT_FALSE(awaitPanel().isEmpty()) << vantrel.readAllStandardError().toStdString();

    QProcess& second = startVantrel();
    ASSERT_TRUE(second.waitForFinished(10000));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(shownWindows(session, "NORMAL").size(), 1);
    EXPECT_EQ(vantrel.state(), QProcess::Running);

    // Whatever is on disk now, the termination writes the panels it holds.
    ASSERT_TRUE(QFile::remove(panelsFile()));
    ::kill(pid_t(vantrel.processId()), SIGTERM);
    ASSERT_TRUE(vantrel.waitForFinished(10000));
    EXPECT_EQ(vantrel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel.exitCode(), 0);
    QFile file(panelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the panels file was not saved";
    const auto panels = PanelListCodec::decode(file.readAll());
    ASSERT_TRUE(panels.ok());
    EXPECT_EQ(panels.value().size(), 3) << "the three starter panels";
}

// A sync client renames its version of the panels file into place while the program runs; the
// save at the end, although the user changed nothing, keeps that version in the backups folder.
TEST_F(AppEndToEndTest, AVersionAnotherProgramRenamedIntoPlaceIsKeptByTheNextSave)
{
    QProcess& vantrel = startVantrel();
    ASSERT_FALSE(awaitPanel().isEmpty()) << vantrel.readAllStandardError().toStdString();
    QList<PanelDefinition> theirs(1);
    theirs[0].id = QStringLiteral("8E0F5B7E-2C1F-4E4B-9B7A-1A2B3C4D5E6F");
    theirs[0].title = QStringLiteral("Synced");
    const QByteArray synced = PanelListCodec::encode(theirs).value();
    QProcess sync;
    sync.start("sh", {"-c", R"(cat > "$1.part" && mv "$1.part" "$1")", "sh", panelsFile()});
    sync.write(synced);
    sync.closeWriteChannel();
    ASSERT_TRUE(sync.waitForFinished(10000));

    ::kill(pid_t(vantrel.processId()), SIGTERM);
    ASSERT_TRUE(vantrel.waitForFinished(10000));
    const QDir backups(QFileInfo(panelsFile()).dir().filePath("Backups"));
    const QStringList kept = backups.entryList({"panels_external_*.json"}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << "the other version was not kept";
    QFile copy(backups.filePath(kept.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), synced);
    EXPECT_EQ(savedPanels().size(), 3) << "the program's own panels are saved after it";
}

// Another desktop login, `sudo -u` or a remote login has a runtime folder of its own, where the
// running one's socket is out of sight; the panels file is the same. Whatever lies in the panels
// folder, under the name older versions kept their lock file at or any other, cannot let the
// second start in.
TEST_F(AppEndToEndTest, AStartFromAnotherSessionOnTheSamePanelsFileSaysSoAndTouchesNoFile)
{
    const QString elsewhere = session.filePath("elsewhere");
    const QString target = QDir(elsewhere).filePath("notes.txt");
    const QList<std::pair<const char*, std::function<bool(const QString&)>>> cases{
        {"nothing", [](const QString&) { return true; }},
        {"a plain file", [](const QString& path) { return QFile(path).open(QIODevice::WriteOnly); }},
        {"a folder", [](const QString& path) { return QDir().mkdir(path); }},
        {"a link to a file elsewhere", [&target](const QString& path) { return QFile::link(target, path); }},
        {"a FIFO", [](const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }},
        {"a dangling link",
         [&elsewhere](const QString& path) { return QFile::link(QDir(elsewhere).filePath("gone"), path); }},
    };
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    {
        QFile notes(target);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("the user's notes\n");
    }
    const QString folder = QFileInfo(panelsFile()).path();
    const QString home = session.filePath("home");
    for (const auto& [name, make] : cases) {
        SCOPED_TRACE(name);
        const QString lockPath = QDir(folder).filePath(".panels.json.lock");
        ASSERT_TRUE(QDir(folder).removeRecursively());
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(make(lockPath));
        QTemporaryDir runtime;
        QTemporaryDir otherRuntime;
        QProcessEnvironment environment = session.environment();
        environment.insert("XDG_RUNTIME_DIR", runtime.path());
        QProcess& vantrel = session.start(VANTREL_PROGRAM, {}, environment);
        ASSERT_FALSE(awaitPanel().isEmpty()) << vantrel.readAllStandardError().toStdString();
        // The running one stands still, so whatever changes is the second start's doing.
        ::kill(pid_t(vantrel.processId()), SIGSTOP);
        auto resume = qScopeGuard([&vantrel] {
            ::kill(pid_t(vantrel.processId()), SIGCONT);
            ::kill(pid_t(vantrel.processId()), SIGTERM);
            vantrel.waitForFinished(10000);
        });
        const auto before = snapshot(home);
        const auto targetBefore = snapshot(elsewhere);
        ASSERT_TRUE(before.contains(panelsFile()));

        environment.insert("XDG_RUNTIME_DIR", otherRuntime.path());
        QProcess& second = session.start(VANTREL_PROGRAM, {}, environment);
        const QString alert = awaitAlert();
        EXPECT_FALSE(alert.isEmpty()) << "no alert: the second start runs";
        if (alert.isEmpty()) {
            second.kill();
        } else {
            session.activate(alert);
            session.run("xdotool", {"key", "Return"});
        }
        ASSERT_TRUE(second.waitForFinished(10000)) << "the second start kept running";
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_TRUE(second.readAllStandardError().contains("is in use by another Vantrel"));
        EXPECT_EQ(changedEntries(before, snapshot(home)), QStringList());
        EXPECT_EQ(changedEntries(targetBefore, snapshot(elsewhere)), QStringList());
        EXPECT_EQ(vantrel.state(), QProcess::Running);
    }
}

// How the user sends the recovery alert away without choosing one of its buttons.
enum class Dismissal { escapeKey, closeButton };

class RecoveryAlertEndToEndTest : public AppEndToEndTest, public ::testing::WithParamInterface<Dismissal> {};

TEST_P(RecoveryAlertEndToEndTest, TheAlertIsAboveThePanelOnScreenAndDismissingItAnswersCancel)
{
    writeDamagedPanelsFile();
    QProcess& vantrel = startVantrel();
    const QString alert = awaitAlert();
    ASSERT_FALSE(alert.isEmpty()) << vantrel.readAllStandardError().toStdString();
    const QStringList panels = shownWindows(session, "NORMAL");
    ASSERT_EQ(panels.size(), 1);
    const QString panel = panels.first();

    EXPECT_TRUE(session.run("xprop", {"-id", alert, "WM_TRANSIENT_FOR"}).contains(QByteArray::number(panel.toULongLong(), 16)));
    const QStringList order = stackingOrder(session);
    EXPECT_GT(order.indexOf(alert), order.indexOf(panel)) << order.join(' ').toStdString();
    const QRect frame = frameRect(session, alert);
    EXPECT_TRUE(screenRect(session).contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                                     << frame.height();
    EXPECT_EQ(session.activeWindow(), alert) << "the alert takes the keyboard";

    if (GetParam() == Dismissal::escapeKey) {
        session.run("xdotool", {"key", "Escape"});
    } else {
        // The close button sits at the right end of openbox's title bar.
        const int titleBar = clientRect(session, alert).top() - frame.top();
        click(session, QPoint(frame.right() - titleBar / 2, frame.top() + titleBar / 2));
    }
    // "Cancel" loads the starter panels; "Restore from Backup" would have failed on the damaged
    // copy with a second alert.
    EXPECT_TRUE(waitUntil(
        [&] {
            QThread::msleep(50);
            return shownWindows(session, "DIALOG").isEmpty() && savedPanels().size() == 3;
        },
        10000))
        << "alerts on screen: " << shownWindows(session, "DIALOG").join(' ').toStdString();
    QThread::msleep(500);
    EXPECT_TRUE(shownWindows(session, "DIALOG").isEmpty());
    EXPECT_EQ(vantrel.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Dismissals, RecoveryAlertEndToEndTest,
                         ::testing::Values(Dismissal::escapeKey, Dismissal::closeButton),
                         [](const ::testing::TestParamInfo<Dismissal>& info) {
                             return info.param == Dismissal::escapeKey ? "Escape" : "CloseButton";
                         });

TEST_F(AppEndToEndTest, TermWhileTheRecoveryAlertIsOpenEndsTheProgramAndKeepsTheFileForTheNextStart)
{
    writeDamagedPanelsFile();
    QProcess& vantrel = startVantrel();
    ASSERT_FALSE(awaitAlert().isEmpty()) << vantrel.readAllStandardError().toStdString();

    ::kill(pid_t(vantrel.processId()), SIGTERM);
    ASSERT_TRUE(vantrel.waitForFinished(10000)) << "the program kept running";
    EXPECT_EQ(vantrel.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(vantrel.exitCode(), 0);
    // Nobody answered, so nothing was written over the file: the next start asks again.
    QFile file(panelsFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damagedPanels);
    const QDir backups(QFileInfo(panelsFile()).dir().filePath("Backups"));
    const QStringList copies = backups.entryList({"panels_emergency_*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 1);
    QFile copy(backups.filePath(copies.first()));
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), damagedPanels);
}

TEST_F(AppEndToEndTest, InViewModeTheEditSwitchShowsItsTooltipWhileAnotherApplicationIsActive)
{
    QProcess& vantrel = startVantrel();
    const QString panel = awaitPanel();
    ASSERT_FALSE(panel.isEmpty()) << vantrel.readAllStandardError().toStdString();
    session.activate(terminal.window);
    ASSERT_EQ(session.activeWindow(), terminal.window);
    ASSERT_TRUE(session.shownUnmanaged("vantrel", {"TOOLTIP"}).isEmpty());

    // The switch sits at the bottom right of the footer: 40 x 24, 16 from the right, 8 from the bottom.
    const QRect content = clientRect(session, panel);
    const QPoint edit(content.right() - 16 - 20, content.bottom() - 8 - 12);
    session.run("xdotool", {"mousemove", QString::number(edit.x() - 5), QString::number(edit.y())});
    session.run("xdotool", {"mousemove", QString::number(edit.x()), QString::number(edit.y())});
    EXPECT_TRUE(waitUntil(
        [&] {
            QThread::msleep(50);
            return !session.shownUnmanaged("vantrel", {"TOOLTIP"}).isEmpty();
        },
        5000))
        << "no tooltip came up";
    EXPECT_EQ(session.activeWindow(), terminal.window);
}

TEST_F(AppEndToEndTest, ASettingsFileThatIsAFifoNeitherHoldsUpTheStartNorIsReplaced)
{
    const QString settings = session.filePath("home/.config/Vantrel/defaults.json");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(settings).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(settings).constData(), 0600), 0);

    QProcess& vantrel = startVantrel();
    ASSERT_FALSE(awaitPanel().isEmpty()) << "no panel: the start waited on the FIFO";
    EXPECT_TRUE(QFileInfo(settings).exists() && !QFileInfo(settings).isFile()) << "the FIFO was replaced";
    ::kill(pid_t(vantrel.processId()), SIGTERM);
    ASSERT_TRUE(vantrel.waitForFinished(10000));
    EXPECT_TRUE(vantrel.readAllStandardError().contains("is not a regular file"));
    EXPECT_FALSE(QFileInfo(settings).isFile()) << "the FIFO was replaced";
}

namespace {

// Where a copy of a panels file that does not decode can go, for an ordinary user.
enum class CopyRoom { besideTheFile, nowhere };

// The recovery alert of the real program, run as "nobody" (permissions bind ordinary users only),
// after a truncated panels file with a read-only Backups folder that holds an older emergency copy.
class RecoveryAsUserEndToEndTest : public AppEndToEndTest, public ::testing::WithParamInterface<CopyRoom> {
protected:
    void SetUp() override
    {
        AppEndToEndTest::SetUp();
        if (HasFatalFailure())
            return;
        if (::geteuid() == 0) {
            m_setpriv = QStandardPaths::findExecutable("setpriv");
            if (!::getpwnam("nobody") || m_setpriv.isEmpty())
                GTEST_SKIP() << "running as root without setpriv or a \"nobody\" user: permissions cannot be tested";
        }
        QDir().mkpath(QFileInfo(panelsFile()).path());
        writeFile(panelsFile(), truncated);
        QDir().mkpath(backups());
        writeFile(QDir(backups()).filePath("panels_emergency_older.json"), older);
    }

    QString backups() const { return QFileInfo(panelsFile()).dir().filePath("Backups"); }

    static void writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Hands the home to "nobody" with the read-only folders, and starts the program as that user.
    QProcess& startAsUser(const QStringList& readOnly)
    {
        if (m_setpriv.isEmpty()) {
            for (const QString& folder : readOnly)
                ::chmod(QFile::encodeName(folder), 0500);
            return startVantrel();
        }
        const passwd* nobody = ::getpwnam("nobody");
        // The session's folder is the user's only way to the home.
        ::chmod(QFile::encodeName(QFileInfo(session.filePath("home")).path()), 0755);
        QDirIterator it(session.filePath("home"), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        for (QString path = session.filePath("home"); !path.isEmpty(); path = it.hasNext() ? it.next() : QString())
            EXPECT_EQ(::lchown(QFile::encodeName(path), nobody->pw_uid, nobody->pw_gid), 0);
        for (const QString& folder : readOnly)
            ::chmod(QFile::encodeName(folder), 0500);
        return session.start(m_setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", "--", VANTREL_PROGRAM});
    }

    // Answers the alerts as they come, each with its default button.
    void pressReturnInAlerts(int count)
    {
        for (int answered = 0; answered < count; ++answered) {
            const QString alert = awaitAlert();
            ASSERT_FALSE(alert.isEmpty()) << "alert " << answered + 1 << " did not come";
            session.activate(alert);
            session.run("xdotool", {"key", "Return"});
            ASSERT_TRUE(waitUntil(
                [&] {
                    QThread::msleep(50);
                    return !shownWindows(session, "DIALOG").contains(alert);
                },
                10000));
        }
    }

    // Reads a file whatever the permissions the test gave its folder.
    static QByteArray contentOf(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    const QByteArray truncated = PanelListCodec::encode({PanelDefinition()}).value().chopped(10);
    const QByteArray older = "[]";

private:
    QString m_setpriv;
};

} // namespace

// Return takes the default button, "Restore from Backup", in the recovery alert and in the alert
// on how the restore went: the bytes that did not decode still exist afterwards. (What the alerts
// say is the application tests' part.)
TEST_P(RecoveryAsUserEndToEndTest, ReturnInTheRecoveryAlertKeepsTheBytesThatDidNotDecode)
{
    const QString panelsFolder = QFileInfo(panelsFile()).path();
    QProcess& vantrel = startAsUser(GetParam() == CopyRoom::nowhere ? QStringList{backups(), panelsFolder}
                                                                    : QStringList{backups()});
    ASSERT_FALSE(awaitAlert().isEmpty()) << vantrel.readAllStandardError().toStdString();
    pressReturnInAlerts(2);
    ::kill(pid_t(vantrel.processId()), SIGTERM);
    ASSERT_TRUE(vantrel.waitForFinished(10000));
    ::chmod(QFile::encodeName(panelsFolder), 0700);
    ::chmod(QFile::encodeName(backups()), 0700);

    EXPECT_EQ(QDir(backups()).entryList(QDir::Files), QStringList{"panels_emergency_older.json"});
    const QStringList beside = QDir(panelsFolder).entryList({"panels.json.damaged-*"}, QDir::Files);
    if (GetParam() == CopyRoom::besideTheFile) {
        ASSERT_EQ(beside.size(), 1) << "the bytes that did not decode are gone";
        EXPECT_EQ(contentOf(QDir(panelsFolder).filePath(beside.first())), truncated);
        if (::geteuid() == 0)
            EXPECT_EQ(QFileInfo(QDir(panelsFolder).filePath(beside.first())).ownerId(), ::getpwnam("nobody")->pw_uid)
                << "not made by the user the permissions bind";
        EXPECT_EQ(savedPanels().size(), 3) << "the starter panels, after the copy failed to restore";
    } else {
        EXPECT_TRUE(beside.isEmpty());
        EXPECT_EQ(contentOf(panelsFile()), truncated);
    }
}

INSTANTIATE_TEST_SUITE_P(CopyRooms, RecoveryAsUserEndToEndTest,
                         ::testing::Values(CopyRoom::besideTheFile, CopyRoom::nowhere),
                         [](const ::testing::TestParamInfo<CopyRoom>& info) {
                             return info.param == CopyRoom::besideTheFile ? "BesideTheFile" : "Nowhere";
                         });
