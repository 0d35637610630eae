#include "PanelScreen.h"

#include "X11Session.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonDocument>
#include <QRect>
#include <QUuid>

PanelScreen::PanelScreen(X11Session& session) : m_session(session) {}

QString PanelScreen::dataFolder() const
{
    return m_session.filePath(QStringLiteral("home/.local/share/Vantrel"));
}

QJsonObject PanelScreen::pictureButton(const QString& label, const QString& output, double x, const QString& color)
{
    QDir().mkpath(dataFolder());
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(QColor(QLatin1Char('#') + color));
    const QString picture = QDir(dataFolder()).filePath(color + QStringLiteral(".png"));
    image.save(picture);
    return QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                       {"label", label},
                       {"output", output},
                       {"x", x},
                       {"y", 100},
                       {"width", 120},
                       {"height", 80},
                       {"imagePath", picture},
                       {"colorHex", "#3B82F6"}};
}

bool PanelScreen::writePanel(const QJsonArray& buttons)
{
    QDir().mkpath(dataFolder());
    const QJsonObject panel{{"id", "e2e-panel"}, {"title", "Clinic"}, {"kind", "standard"}, {"buttons", buttons}};
    QFile file(QDir(dataFolder()).filePath(QStringLiteral("panels.json")));
    return file.open(QIODevice::WriteOnly) && file.write(QJsonDocument(QJsonArray{panel}).toJson()) > 0;
}

std::optional<QPoint> PanelScreen::find(const QString& color)
{
    const QStringList found =
        QString::fromLatin1(m_session.run(QStringLiteral(VANTREL_SCREEN_PROBE), {QStringLiteral("find"), color}))
            .split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (found.size() != 4)
        return std::nullopt;
    return QRect(found[0].toInt(), found[1].toInt(), found[2].toInt(), found[3].toInt()).center();
}

void PanelScreen::click(const QPoint& point, int times, int button)
{
    m_session.run(QStringLiteral("xdotool"),
                  {QStringLiteral("mousemove"), QString::number(point.x()), QString::number(point.y()),
                   QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(times), QStringLiteral("--delay"),
                   QStringLiteral("150"), QString::number(button)});
}
