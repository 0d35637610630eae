#include "canvas/ButtonFont.h"

#include <QFontDatabase>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>

namespace ButtonFont {

namespace {

// Keeps a size read from a hand-edited file from asking the font engine for the impossible.
constexpr double largestSize = 400;

int pixelSize(std::optional<double> size)
{
    const double points = size && std::isfinite(*size) ? *size : defaultSize;
    return int(std::lround(std::clamp(points, 1.0, largestSize)));
}

QString chosenFamily(const QString& family)
{
    if (family == QLatin1String("SF Pro Rounded")) {
        const QStringList& rounded = roundedFamilies();
        const auto installed = std::find_if(rounded.begin(), rounded.end(), isInstalled);
        if (installed != rounded.end())
            return *installed;
    } else if (namedFamilies().contains(family) && isInstalled(family)) {
        return family;
    }
    return QGuiApplication::font().family();
}

} // namespace

QFont font(const QString& family, std::optional<double> size)
{
    QFont font = QGuiApplication::font();
    font.setFamily(chosenFamily(family));
    font.setPixelSize(pixelSize(size));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

const QStringList& namedFamilies()
{
    static const QStringList families{QStringLiteral("Helvetica"),   QStringLiteral("Helvetica Neue"),
                                      QStringLiteral("Arial"),       QStringLiteral("Times New Roman"),
                                      QStringLiteral("Courier New"), QStringLiteral("Menlo"),
                                      QStringLiteral("Monaco")};
    return families;
}

const QStringList& roundedFamilies()
{
    static const QStringList families{QStringLiteral("Nunito"),          QStringLiteral("Varela Round"),
                                      QStringLiteral("M PLUS Rounded 1c"), QStringLiteral("Quicksand"),
                                      QStringLiteral("Comfortaa"),       QStringLiteral("Arial Rounded MT Bold")};
    return families;
}

bool isInstalled(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseSensitive);
}

} // namespace ButtonFont
