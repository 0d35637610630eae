// Looks at the X screen for the end-to-end tests, which drive the program from outside and so
// cannot ask it where its buttons are.
//
//   vantrel_screen_probe find RRGGBB   prints "x y width height" of the pixels of exactly that
//                                      colour on the screen, or "none"
//   vantrel_screen_probe save PATH     writes the whole screen to a PNG file

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <iostream>

namespace {

QRect boundsOf(const QImage& screen, QRgb color)
{
    QRect bounds;
    for (int y = 0; y < screen.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = 0; x < screen.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == color)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3 || !app.primaryScreen()) {
        std::cerr << "usage: vantrel_screen_probe find RRGGBB | save PATH" << std::endl;
        return 2;
    }
    const QImage screen = app.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (arguments[1] == QLatin1String("save"))
        return screen.save(arguments[2]) ? 0 : 1;
    const QRect bounds = boundsOf(screen, arguments[2].toUInt(nullptr, 16));
    if (bounds.isEmpty())
        std::cout << "none" << std::endl;
    else
        std::cout << bounds.x() << ' ' << bounds.y() << ' ' << bounds.width() << ' ' << bounds.height() << std::endl;
    return 0;
}
