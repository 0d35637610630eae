#pragma once

#include <QList>
#include <QString>

#include <optional>

// The string-valued setting enumerations. Each case is stored, listed and compared by its
// label; reading a label matches exactly (case and spaces count).

enum class BackupInterval { onChange, daily, weekly, manual };
// `automatic` is the speed labelled "Auto".
enum class InjectionSpeed { instant, fast, typewriter, automatic };
enum class InteractiveImageSize { extraLarge, large, medium, small };
enum class ImageAspectRatio { square, landscape43, portrait34, landscape169, portrait916, unconstrained };

QString label(BackupInterval value);
QString label(InjectionSpeed value);
QString label(InteractiveImageSize value);
QString label(ImageAspectRatio value);

QList<BackupInterval> allBackupIntervals();
QList<InjectionSpeed> allInjectionSpeeds();
QList<InteractiveImageSize> allInteractiveImageSizes();
QList<ImageAspectRatio> allImageAspectRatios();

std::optional<BackupInterval> backupIntervalFromLabel(const QString& text);
std::optional<InjectionSpeed> injectionSpeedFromLabel(const QString& text);
std::optional<InteractiveImageSize> interactiveImageSizeFromLabel(const QString& text);
std::optional<ImageAspectRatio> imageAspectRatioFromLabel(const QString& text);
