#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QPoint>
#include <QString>

#include <optional>

class X11Session;

// The real program's panel on a session's screen: a panels file of buttons written before the
// program starts, and buttons found by the plain colour of their picture and clicked. A picture
// is drawn as it is, while a coloured background blends with the panel behind it.
class PanelScreen {
public:
    explicit PanelScreen(X11Session& session);

    // A 120 × 80 button at (x, 100) showing a picture of one colour ("RRGGBB").
    QJsonObject pictureButton(const QString& label, const QString& output, double x, const QString& color);
    // Writes one standard panel holding the buttons as the program's panels file.
    bool writePanel(const QJsonArray& buttons);
    // The middle of the pixels of that colour on the screen.
    std::optional<QPoint> find(const QString& color);
    // Clicks there with the mouse button (1 left, 3 right), `times` times 0.15 s apart.
    void click(const QPoint& point, int times = 1, int button = 1);

private:
    QString dataFolder() const;

    X11Session& m_session;
};
