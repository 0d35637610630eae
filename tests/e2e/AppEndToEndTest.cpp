#include "QtPrinting.h"
#include "WaitUntil.h"
#include "X11Session.h"

#include "model/document/PanelListCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The windows titled "Vantrel" that the window manager shows.
QStringList panelWindows(X11Session& session)
{
    QStringList shown;
    for (const QString& window : QString::fromLatin1(session.run("xdotool", {"search", "--name", "^Vantrel$"}))
                                     .split('\n', Qt::SkipEmptyParts)) {
        if (session.run("xprop", {"-id", window, "WM_STATE"}).contains("Normal"))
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

    // The panel's window once it is mapped and the panels file once the launch has written it.
    QString awaitPanel()
    {
        QString window;
        waitUntil(
            [&] {
                QThread::msleep(50);
                const QStringList shown = panelWindows(session);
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
    const QString geometry = QString::fromLatin1(session.run("xdotool", {"getwindowgeometry", "--shell", panel}));
    auto value = [&geometry](const char* key) { return geometry.section(QString(key) + "=", 1).section('\n', 0, 0).toInt(); };
    session.run("xdotool", {"mousemove", QString::number(value("X") + value("WIDTH") / 2),
                            QString::number(value("Y") + value("HEIGHT") / 2), "click", "1"});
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
    EXPECT_EQ(panelWindows(session).size(), 1);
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
