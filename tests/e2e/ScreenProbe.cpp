// Looks at the X screen for the end-to-end tests, which drive the program from outside and so
// cannot ask it where its buttons are.
//
//   vantrel_screen_probe find RRGGBB [X Y W H]
//                                      prints "x y width height" of the pixels of exactly that
//                                      colour on the screen, or inside the given area, or "none"
//   vantrel_screen_probe save PATH     writes the whole screen to a PNG file

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <iostream>

namespace {

QRect boundsOf(const QImage& screen, QRgb color, const QRect& area)
{
    QRect bounds;
    const QRect searched = area & screen.rect();
    for (int y = searched.top(); y <= searched.bottom(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(screen.constScanLine(y));
        for (int x = searched.left(); x <= searched.right(); ++x) {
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
    if ((arguments.size() != 3 && arguments.size() != 7) || !app.primaryScreen()) {
        std::cerr << "usage: vantrel_screen_probe find RRGGBB [X Y W H] | save PATH" << std::endl;
        return 2;
    }
    const QImage screen = app.primaryScreen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (arguments[1] == QLatin1String("save"))
        return screen.save(arguments[2]) ? 0 : 1;
    const QRect area = arguments.size() == 7 ? QRect(arguments[3].toInt(), arguments[4].toInt(), arguments[5].toInt(),
                                                     arguments[6].toInt())
                                             : screen.rect();
    const QRect bounds = boundsOf(screen, arguments[2].toUInt(nullptr, 16), area);
    if (bounds.isEmpty())
        std::cout << "none" << std::endl;
    else
        std::cout << bounds.x() << ' ' << bounds.y() << ' ' << bounds.width() << ' ' << bounds.height() << std::endl;
    return 0;
}
