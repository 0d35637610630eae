#pragma once

#include "X11Session.h"

#include <QJsonObject>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <gtest/gtest.h>

#include <optional>

// The buttons show pictures of one plain colour each, so they can be found on the screen: a
// picture is drawn as it is, while a coloured background blends with the panel behind it.
constexpr const char* insertingColor = "FF00FF";
constexpr const char* emptyColor = "00FFFF";
constexpr const char* secondColor = "FFFF00";

struct ShownButton {
    QString label;
    QString output;
    double x;
    const char* color;
};

// The real program showing one panel of picture buttons, 120 × 80 at y 100, while a terminal
// of notes has the keyboard.
class CanvasEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override;

    virtual void writePanels();
    void writeDefaults();
    QString panelsFile() const;

    // The pixels of that colour on the screen, or inside `area`.
    std::optional<QRect> find(const char* color, const std::optional<QRect>& area = std::nullopt);
    QPoint middleOf(const char* color);
    void click(const QPoint& point, int times = 1, const char* button = "1");
    // The first visible window whose name matches the pattern, or empty text.
    QString windowNamed(const char* pattern);
    QString panelWindow() { return windowNamed("^Vantrel$"); }
    QString inspectorWindow() { return windowNamed("^Inspector$"); }
    // Where the window's content is on the screen, as xdotool reports it.
    QRect geometryOf(const QString& window);
    // The edit-mode switch at the right end of the panel's footer.
    void flipEditSwitch();
    void rightClick(const QPoint& point);
    // Waits until at least `expected` arrived, then a little longer for anything unexpected.
    QByteArray received(const QByteArray& expected);

    // What the panel shows and the settings stored before the program starts; the fixtures of
    // other cases set their own in their constructors.
    QList<ShownButton> buttons{{"BP", "BP {{date:yyyy}}{{tab}}ok{{enter}}", 20, insertingColor},
                               {"Empty", "", 200, emptyColor}};
    QJsonObject defaults;
    X11Session session;
    X11Session::Terminal terminal;
    QProcess* program = nullptr;
};
