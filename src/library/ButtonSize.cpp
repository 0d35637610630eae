#include "library/ButtonSize.h"

namespace ButtonSizes {

const QList<ButtonSize>& allCases()
{
    static const QList<ButtonSize> cases{ButtonSize::small, ButtonSize::standard, ButtonSize::large};
    return cases;
}

QString rawValue(ButtonSize size)
{
    switch (size) {
    case ButtonSize::small:
        return QStringLiteral("Small");
    case ButtonSize::standard:
        return QStringLiteral("Standard");
    case ButtonSize::large:
        break;
    }
    return QStringLiteral("Large");
}

std::optional<ButtonSize> fromRawValue(const QString& text)
{
    for (ButtonSize size : allCases()) {
        if (rawValue(size) == text)
            return size;
    }
    return std::nullopt;
}

double width(ButtonSize size)
{
    switch (size) {
    case ButtonSize::small:
        return 40;
    case ButtonSize::standard:
        return 60;
    case ButtonSize::large:
        break;
    }
    return 80;
}

double height(ButtonSize size)
{
    return width(size) / 2;
}

} // namespace ButtonSizes
