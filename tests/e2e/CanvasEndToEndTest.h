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
// The highlight colour of the palette the program has under the test's window manager.
constexpr const char* accentColor = "308CC6";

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
    // A secondary click that opens a menu; whether the menu came up.
    bool rightClickForMenu(const QPoint& point);
    // Waits for a menu of the program to come up, as a click meant for the menu must: one before
    // it is up reaches what lies below it. Whether it came.
    bool awaitMenu();
    void key(const char* keys);
    // A drag with the button held as a hand does it: down, a few steps, up.
    void drag(const QPoint& from, const QPoint& by);

    QString panelWindow();
    // The inspector window while it is on screen, else empty.
    QString inspectorWindow();
    // The window's content on the screen, without the frame the window manager put around it.
    QRect windowArea(const QString& window);
    QRect panelArea() { return windowArea(panelWindow()); }
    // The edit-mode switch sits at the right end of the footer, at the bottom of the panel.
    QRect editSwitchArea();
    void flipEditSwitch();
    // Whether the switch shows edit mode on: its track then takes the accent colour.
    bool editSwitchIsOn();
    // Waits until at least `expected` arrived, then a little longer for anything unexpected.
    QByteArray received(const QByteArray& expected);
    // The first shown window whose title matches the pattern, or none.
    QString shownWindow(const QString& title);
    // Clicks at a point given from the top left corner of the window's own area, leaving out
    // the title bar the window manager adds.
    void clickInWindow(const QString& window, const QPoint& point);

    // What the panel shows and the settings stored before the program starts; the fixtures of
    // other cases set their own in their constructors.
    QList<ShownButton> buttons{{"BP", "BP {{date:yyyy}}{{tab}}ok{{enter}}", 20, insertingColor},
                               {"Empty", "", 200, emptyColor}};
    QString title = "Clinic";
    QJsonObject defaults;
    X11Session session;
    X11Session::Terminal terminal;
    QProcess* program = nullptr;
};
