#include "CanvasEndToEndTest.h"

#include "WaitUntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

#include <algorithm>

QString CanvasEndToEndTest::panelsFile() const
{
    return session.filePath("home/.local/share/Vantrel/panels.json");
}

void CanvasEndToEndTest::SetUp()
{
    ASSERT_TRUE(session.isReady()) << session.failure().toStdString();
    writePanels();
    writeDefaults();
    terminal = session.startTerminal("notes");
    session.activate(terminal.window);
    program = &session.start(QStringLiteral(VANTREL_PROGRAM), {});
    ASSERT_TRUE(waitUntil(
        [this] {
            return std::all_of(buttons.begin(), buttons.end(),
                               [this](const ShownButton& button) { return bool(find(button.color)); });
        },
        20000))
        << "the panel with its buttons never showed";
    // The panel came up in front; the notes are where the user was writing.
    session.activate(terminal.window);
}

void CanvasEndToEndTest::writePanels()
{
    const QString data = QFileInfo(panelsFile()).path();
    QDir().mkpath(data);
    QJsonArray shown;
    for (const ShownButton& button : buttons) {
        QImage image(60, 40, QImage::Format_RGB32);
        image.fill(QColor(QLatin1Char('#') + QLatin1String(button.color)));
        const QString path = QDir(data).filePath(QLatin1String(button.color) + QStringLiteral(".png"));
        image.save(path);
        shown.append(QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                 {"label", button.label},
                                 {"output", button.output},
                                 {"x", button.x},
                                 {"y", 100},
                                 {"width", 120},
                                 {"height", 80},
                                 {"imagePath", path},
                                 {"colorHex", "#3B82F6"}});
    }
    const QJsonObject panel{{"id", "e2e-panel"}, {"title", title}, {"kind", "standard"}, {"buttons", shown}};
    QFile file(panelsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonArray{panel}).toJson());
}

void CanvasEndToEndTest::writeDefaults()
{
    if (defaults.isEmpty())
        return;
    const QString config = session.filePath("home/.config/Vantrel");
    QDir().mkpath(config);
    QFile file(QDir(config).filePath("defaults.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(defaults).toJson());
}

std::optional<QRect> CanvasEndToEndTest::find(const char* color, const std::optional<QRect>& area)
{
    QStringList arguments{"find", QLatin1String(color)};
    if (area) {
        arguments << QString::number(area->x()) << QString::number(area->y()) << QString::number(area->width())
                  << QString::number(area->height());
    }
    const QStringList found = QString::fromLatin1(session.run(QStringLiteral(VANTREL_SCREEN_PROBE), arguments))
                                  .split(' ', Qt::SkipEmptyParts);
    if (found.size() != 4)
        return std::nullopt;
    return QRect(found[0].toInt(), found[1].toInt(), found[2].toInt(), found[3].toInt());
}

QPoint CanvasEndToEndTest::middleOf(const char* color)
{
    return find(color).value_or(QRect()).center();
}

void CanvasEndToEndTest::click(const QPoint& point, int times, const char* button)
{
    session.run("xdotool", {"mousemove", QString::number(point.x()), QString::number(point.y()), "click",
                            "--repeat", QString::number(times), "--delay", "150", button});
}

bool CanvasEndToEndTest::rightClickForMenu(const QPoint& point)
{
    click(point, 1, "3");
    return awaitMenu();
}

bool CanvasEndToEndTest::awaitMenu()
{
    // Qt names the menu bar's menus drop-down menus and gives the context menus the normal type.
    return waitUntil([this] { return !session.shownUnmanaged("vantrel", {"DROPDOWN_MENU", "NORMAL"}).isEmpty(); },
                     10000);
}

QByteArray CanvasEndToEndTest::received(const QByteArray& expected)
{
    waitUntil([&] { return terminal.received().size() >= expected.size(); }, 10000);
    QThread::msleep(700);
    return terminal.received();
}

void CanvasEndToEndTest::key(const char* keys)
{
    session.run("xdotool", {"key", keys});
}

void CanvasEndToEndTest::drag(const QPoint& from, const QPoint& by)
{
    session.run("xdotool", {"mousemove", QString::number(from.x()), QString::number(from.y()), "mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        const QPoint at = from + by * step / 4;
        session.run("xdotool", {"mousemove", QString::number(at.x()), QString::number(at.y())});
        QThread::msleep(50);
    }
    session.run("xdotool", {"mouseup", "1"});
}

QString CanvasEndToEndTest::panelWindow()
{
    return shownWindow("^Vantrel$");
}

QString CanvasEndToEndTest::inspectorWindow()
{
    return shownWindow("^Inspector$");
}

QRect CanvasEndToEndTest::windowArea(const QString& window)
{
    // xwininfo, not xdotool: xdotool adds the frame's extents to the position of a framed window.
    const QString info = QString::fromLatin1(session.run("xwininfo", {"-id", window}));
    auto value = [&info](const char* key) { return info.section(QString(key) + ":", 1).section('\n', 0, 0).trimmed().toInt(); };
    return {value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"), value("Height")};
}

QRect CanvasEndToEndTest::editSwitchArea()
{
    // 40 x 24, 16 from the right edge and 8 from the bottom.
    const QRect panel = panelArea();
    return {panel.right() - 16 - 40 + 1, panel.bottom() - 8 - 24 + 1, 40, 24};
}

QString CanvasEndToEndTest::shownWindow(const QString& title)
{
    return QString::fromLatin1(session.run("xdotool", {"search", "--onlyvisible", "--name", title})).section('\n', 0, 0);
}

void CanvasEndToEndTest::clickInWindow(const QString& window, const QPoint& point)
{
    session.run("xdotool", {"mousemove", "--window", window, QString::number(point.x()), QString::number(point.y()),
                            "click", "1"});
}

void CanvasEndToEndTest::flipEditSwitch()
{
    click(editSwitchArea().center());
}

bool CanvasEndToEndTest::editSwitchIsOn()
{
    return bool(find(accentColor, editSwitchArea()));
}
