#include "SchemePalettes.h"

#include <QApplication>

QList<std::pair<QString, QPalette>> schemePalettes()
{
    // Every shade (light, mid, dark, shadow) follows from the button and window colours.
    QPalette dark(QColor(70, 70, 72), QColor(40, 40, 42));
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, QColor(235, 235, 235));
    dark.setColor(QPalette::Base, QColor(30, 30, 32));
    dark.setColor(QPalette::PlaceholderText, QColor(140, 140, 140));
    dark.setColor(QPalette::Highlight, QColor(10, 132, 255));
    return {{QStringLiteral("light"), QApplication::palette()}, {QStringLiteral("dark"), dark}};
}
