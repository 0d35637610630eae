#include "model/settings/SettingsEnums.h"

namespace {

template <typename Enum>
std::optional<Enum> findByLabel(const QList<Enum>& cases, const QString& text)
{
    for (Enum value : cases) {
        if (label(value) == text)
            return value;
    }
    return std::nullopt;
}

} // namespace

QString label(BackupInterval value)
{
    switch (value) {
    case BackupInterval::onChange: return QStringLiteral("On Change");
    case BackupInterval::daily: return QStringLiteral("Daily");
    case BackupInterval::weekly: return QStringLiteral("Weekly");
    case BackupInterval::manual: return QStringLiteral("Manual Only");
    }
    return {};
}

QString label(InjectionSpeed value)
{
    switch (value) {
    case InjectionSpeed::instant: return QStringLiteral("Instant");
    case InjectionSpeed::fast: return QStringLiteral("Fast");
    case InjectionSpeed::typewriter: return QStringLiteral("Typewriter");
    case InjectionSpeed::automatic: return QStringLiteral("Auto");
    }
    return {};
}

QString label(InteractiveImageSize value)
{
    switch (value) {
    case InteractiveImageSize::extraLarge: return QStringLiteral("Extra Large");
    case InteractiveImageSize::large: return QStringLiteral("Large");
    case InteractiveImageSize::medium: return QStringLiteral("Medium");
    case InteractiveImageSize::small: return QStringLiteral("Small");
    }
    return {};
}

QString label(ImageAspectRatio value)
{
    switch (value) {
    case ImageAspectRatio::square: return QStringLiteral("1:1 Square");
    case ImageAspectRatio::landscape43: return QStringLiteral("4:3 Landscape");
    case ImageAspectRatio::portrait34: return QStringLiteral("3:4 Portrait");
    case ImageAspectRatio::landscape169: return QStringLiteral("16:9 Landscape");
    case ImageAspectRatio::portrait916: return QStringLiteral("9:16 Portrait");
    case ImageAspectRatio::unconstrained: return QStringLiteral("Fit to Content");
    }
    return {};
}

QList<BackupInterval> allBackupIntervals()
{
    return {BackupInterval::onChange, BackupInterval::daily, BackupInterval::weekly, BackupInterval::manual};
}

QList<InjectionSpeed> allInjectionSpeeds()
{
    return {InjectionSpeed::instant, InjectionSpeed::fast, InjectionSpeed::typewriter, InjectionSpeed::automatic};
}

QList<InteractiveImageSize> allInteractiveImageSizes()
{
    return {InteractiveImageSize::extraLarge, InteractiveImageSize::large, InteractiveImageSize::medium,
            InteractiveImageSize::small};
}

QList<ImageAspectRatio> allImageAspectRatios()
{
    return {ImageAspectRatio::square,       ImageAspectRatio::landscape43, ImageAspectRatio::portrait34,
            ImageAspectRatio::landscape169, ImageAspectRatio::portrait916, ImageAspectRatio::unconstrained};
}

std::optional<BackupInterval> backupIntervalFromLabel(const QString& text)
{
    return findByLabel(allBackupIntervals(), text);
}

std::optional<InjectionSpeed> injectionSpeedFromLabel(const QString& text)
{
    return findByLabel(allInjectionSpeeds(), text);
}

std::optional<InteractiveImageSize> interactiveImageSizeFromLabel(const QString& text)
{
    return findByLabel(allInteractiveImageSizes(), text);
}

std::optional<ImageAspectRatio> imageAspectRatioFromLabel(const QString& text)
{
    return findByLabel(allImageAspectRatios(), text);
}
