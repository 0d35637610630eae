#include "model/settings/SettingsManager.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/paths/AppPaths.h"
#include "model/reporting/ErrorReporting.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <limits>

namespace {

namespace Key {
const QString fontFamily = QStringLiteral("settings.fontFamily");
const QString hoverMagnification = QStringLiteral("settings.hoverMagnification");
const QString autoBackupEnabled = QStringLiteral("settings.autoBackupEnabled");
const QString backupInterval = QStringLiteral("settings.backupInterval");
const QString backupsToRetain = QStringLiteral("settings.backupsToRetain");
const QString customBackupLocation = QStringLiteral("settings.customBackupLocation");
const QString customSaveLocation = QStringLiteral("settings.customSaveLocation");
const QString injectionSpeed = QStringLiteral("settings.injectionSpeed");
const QString autoTypingSpeedMS = QStringLiteral("settings.autoTypingSpeedMS");
const QString errorReportingEnabled = QStringLiteral("settings.errorReportingEnabled");
const QString showImageButtonPreviews = QStringLiteral("settings.showImageButtonPreviews");
const QString mutedButtonColors = QStringLiteral("settings.mutedButtonColors");
const QString showQuickActionsBar = QStringLiteral("settings.showQuickActionsBar");
const QString justifyNavPills = QStringLiteral("settings.justifyNavPills");
const QString navPillScale = QStringLiteral("settings.navPillScale");
const QString compactNavPills = QStringLiteral("settings.compactNavPills");
const QString simpleMode = QStringLiteral("settings.simpleMode");
const QString tamselModeUnlocked = QStringLiteral("settings.tamselModeUnlocked");
const QString interactivePanelImageSize = QStringLiteral("settings.interactivePanelImageSize");
const QString interactivePanelImageAspectRatio = QStringLiteral("settings.interactivePanelImageAspectRatio");
} // namespace Key

const QString defaultFontFamily = QStringLiteral("SF Pro");
constexpr int defaultBackupsToRetain = 10;
constexpr double defaultAutoTypingSpeedMS = 10;

bool isNumber(const QVariant& value)
{
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Double;
}

std::optional<int> wholeNumber(const QVariant& value)
{
    if (value.typeId() == QMetaType::LongLong) {
        const qint64 n = value.toLongLong();
        if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max())
            return int(n);
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::Double) {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && d >= std::numeric_limits<int>::min()
            && d <= std::numeric_limits<int>::max())
            return int(d);
    }
    return std::nullopt;
}

} // namespace

SettingsManager::SettingsManager(UserDefaults& defaults, QObject* parent) : QObject(parent), m_defaults(defaults)
{
    readAll();
}

SettingsManager& SettingsManager::shared()
{
    static SettingsManager* manager = new SettingsManager(UserDefaults::standard(), QCoreApplication::instance());
    return *manager;
}

QStringList SettingsManager::offeredFontFamilies()
{
    return {QStringLiteral("SF Pro"),      QStringLiteral("SF Pro Rounded"),  QStringLiteral("Helvetica"),
            QStringLiteral("Helvetica Neue"), QStringLiteral("Arial"),       QStringLiteral("Times New Roman"),
            QStringLiteral("Courier New"), QStringLiteral("Menlo"),           QStringLiteral("Monaco")};
}

void SettingsManager::readAll()
{
    const QVariant font = m_defaults.object(Key::fontFamily);
    m_fontFamily = font.typeId() == QMetaType::QString ? font.toString() : defaultFontFamily;
    m_hoverMagnification = m_defaults.doubleValue(Key::hoverMagnification);
    m_autoBackupEnabled = readFlag(Key::autoBackupEnabled, true);
    m_backupInterval = backupIntervalFromLabel(m_defaults.object(Key::backupInterval).toString())
                           .value_or(BackupInterval::onChange);
    m_backupsToRetain = wholeNumber(m_defaults.object(Key::backupsToRetain)).value_or(defaultBackupsToRetain);
    m_customBackupLocation = readLocation(Key::customBackupLocation);
    m_customSaveLocation = readLocation(Key::customSaveLocation);
    m_injectionSpeed = injectionSpeedFromLabel(m_defaults.object(Key::injectionSpeed).toString())
                           .value_or(InjectionSpeed::automatic);
    const double typing = m_defaults.doubleValue(Key::autoTypingSpeedMS);
    m_autoTypingSpeedMS = typing > 0 ? typing : defaultAutoTypingSpeedMS;
    m_errorReportingEnabled = readFlag(Key::errorReportingEnabled, ErrorReporting::switchDefault(m_defaults));
    m_showImageButtonPreviews = readFlag(Key::showImageButtonPreviews, true);
    m_mutedButtonColors = readFlag(Key::mutedButtonColors, false);
    m_showQuickActionsBar = readFlag(Key::showQuickActionsBar, true);
    m_justifyNavPills = readFlag(Key::justifyNavPills, false);
    if (m_defaults.contains(Key::navPillScale)) {
        m_navPillScale = m_defaults.doubleValue(Key::navPillScale);
    } else {
        const QVariant legacy = m_defaults.object(Key::compactNavPills);
        m_navPillScale = legacy.typeId() == QMetaType::Bool && legacy.toBool() ? 0.0 : 1.0;
    }
    m_simpleMode = m_defaults.boolValue(Key::simpleMode);
    m_tamselModeUnlocked = m_defaults.boolValue(Key::tamselModeUnlocked);
    m_interactivePanelImageSize =
        interactiveImageSizeFromLabel(m_defaults.object(Key::interactivePanelImageSize).toString())
            .value_or(InteractiveImageSize::large);
    m_interactivePanelImageAspectRatio =
        imageAspectRatioFromLabel(m_defaults.object(Key::interactivePanelImageAspectRatio).toString())
            .value_or(ImageAspectRatio::unconstrained);
}

// A stored Boolean, or a stored 0 or 1, gives its value; anything else the default.
bool SettingsManager::readFlag(const QString& key, bool fallback) const
{
    const QVariant value = m_defaults.object(key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    if (isNumber(value)) {
        const double d = value.toDouble();
        if (d == 0.0 || d == 1.0)
            return d == 1.0;
    }
    return fallback;
}

std::optional<QString> SettingsManager::readLocation(const QString& key) const
{
    const QVariant value = m_defaults.object(key);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

void SettingsManager::writeLocation(const QString& key, const std::optional<QString>& folder)
{
    if (folder)
        m_defaults.set(key, *folder);
    else
        m_defaults.remove(key);
}

void SettingsManager::setFontFamily(const QString& value)
{
    m_fontFamily = value;
    emit fontFamilyChanged();
    m_defaults.set(Key::fontFamily, value);
}

void SettingsManager::setHoverMagnification(double value)
{
    m_hoverMagnification = value;
    emit hoverMagnificationChanged();
    m_defaults.set(Key::hoverMagnification, value);
}

void SettingsManager::setAutoBackupEnabled(bool value)
{
    m_autoBackupEnabled = value;
    emit autoBackupEnabledChanged();
    m_defaults.set(Key::autoBackupEnabled, value);
}

void SettingsManager::setBackupInterval(BackupInterval value)
{
    m_backupInterval = value;
    emit backupIntervalChanged();
    m_defaults.set(Key::backupInterval, label(value));
}

void SettingsManager::setBackupsToRetain(int value)
{
    m_backupsToRetain = value;
    emit backupsToRetainChanged();
    m_defaults.set(Key::backupsToRetain, qint64(value));
}

void SettingsManager::setCustomBackupLocation(const std::optional<QString>& folder)
{
    m_customBackupLocation = folder;
    emit customBackupLocationChanged();
    writeLocation(Key::customBackupLocation, folder);
}

void SettingsManager::setCustomSaveLocation(const std::optional<QString>& folder)
{
    m_customSaveLocation = folder;
    emit customSaveLocationChanged();
    writeLocation(Key::customSaveLocation, folder);
}

void SettingsManager::setInjectionSpeed(InjectionSpeed value)
{
    m_injectionSpeed = value;
    emit injectionSpeedChanged();
    m_defaults.set(Key::injectionSpeed, label(value));
}

void SettingsManager::setAutoTypingSpeedMS(double value)
{
    m_autoTypingSpeedMS = value;
    emit autoTypingSpeedMSChanged();
    m_defaults.set(Key::autoTypingSpeedMS, value);
}

void SettingsManager::setErrorReportingEnabled(bool value)
{
    m_errorReportingEnabled = value;
    emit errorReportingEnabledChanged();
    m_defaults.set(Key::errorReportingEnabled, value);
    ErrorReporting::switchReporting(value);
}

void SettingsManager::setShowImageButtonPreviews(bool value)
{
    m_showImageButtonPreviews = value;
    emit showImageButtonPreviewsChanged();
    m_defaults.set(Key::showImageButtonPreviews, value);
}

void SettingsManager::setMutedButtonColors(bool value)
{
    m_mutedButtonColors = value;
    emit mutedButtonColorsChanged();
    m_defaults.set(Key::mutedButtonColors, value);
}

void SettingsManager::setShowQuickActionsBar(bool value)
{
    m_showQuickActionsBar = value;
    emit showQuickActionsBarChanged();
    m_defaults.set(Key::showQuickActionsBar, value);
}

void SettingsManager::setJustifyNavPills(bool value)
{
    m_justifyNavPills = value;
    emit justifyNavPillsChanged();
    m_defaults.set(Key::justifyNavPills, value);
}

void SettingsManager::setNavPillScale(double value)
{
    m_navPillScale = value;
    emit navPillScaleChanged();
    m_defaults.set(Key::navPillScale, value);
}

void SettingsManager::setSimpleMode(bool value)
{
    m_simpleMode = value;
    emit simpleModeChanged();
    m_defaults.set(Key::simpleMode, value);
}

void SettingsManager::setTamselModeUnlocked(bool value)
{
    m_tamselModeUnlocked = value;
    emit tamselModeUnlockedChanged();
    m_defaults.set(Key::tamselModeUnlocked, value);
}

void SettingsManager::setInteractivePanelImageSize(InteractiveImageSize value)
{
    m_interactivePanelImageSize = value;
    emit interactivePanelImageSizeChanged();
    m_defaults.set(Key::interactivePanelImageSize, label(value));
}

void SettingsManager::setInteractivePanelImageAspectRatio(ImageAspectRatio value)
{
    m_interactivePanelImageAspectRatio = value;
    emit interactivePanelImageAspectRatioChanged();
    m_defaults.set(Key::interactivePanelImageAspectRatio, label(value));
}

QString SettingsManager::simpleModeTitle() const
{
    return m_tamselModeUnlocked ? tr("Tamsel Mode") : tr("Simple Mode");
}

QString SettingsManager::effectiveSaveDirectory() const
{
    if (m_customSaveLocation)
        return *m_customSaveLocation;
    return AppPaths::vantrelDirectoryOrHome();
}

InjectionTiming SettingsManager::timing(InjectionSpeed speed, const QString& text) const
{
    return InjectionTiming::forText(speed, text, m_autoTypingSpeedMS);
}
