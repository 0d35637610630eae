#pragma once

#include "model/settings/InjectionTiming.h"
#include "model/settings/SettingsEnums.h"

#include <QObject>
#include <QString>

#include <optional>

class UserDefaults;

// Every user preference, read from the user defaults once when the manager is made and
// written back on every assignment (also of an unchanged value, which notifies too).
class SettingsManager : public QObject {
    Q_OBJECT
public:
    using BackupInterval = ::BackupInterval;
    using InjectionSpeed = ::InjectionSpeed;
    using InteractiveImageSize = ::InteractiveImageSize;
    using ImageAspectRatio = ::ImageAspectRatio;

    explicit SettingsManager(UserDefaults& defaults, QObject* parent = nullptr);

    // The program's one instance, over the standard user defaults; made on first use.
    static SettingsManager& shared();

    // The font names the settings window offers, in order.
    static QStringList offeredFontFamilies();

    QString fontFamily() const { return m_fontFamily; }
    double hoverMagnification() const { return m_hoverMagnification; }
    bool autoBackupEnabled() const { return m_autoBackupEnabled; }
    BackupInterval backupInterval() const { return m_backupInterval; }
    int backupsToRetain() const { return m_backupsToRetain; }
    std::optional<QString> customBackupLocation() const { return m_customBackupLocation; }
    std::optional<QString> customSaveLocation() const { return m_customSaveLocation; }
    InjectionSpeed injectionSpeed() const { return m_injectionSpeed; }
    double autoTypingSpeedMS() const { return m_autoTypingSpeedMS; }
    bool errorReportingEnabled() const { return m_errorReportingEnabled; }
    bool showImageButtonPreviews() const { return m_showImageButtonPreviews; }
    bool mutedButtonColors() const { return m_mutedButtonColors; }
    bool showQuickActionsBar() const { return m_showQuickActionsBar; }
    bool justifyNavPills() const { return m_justifyNavPills; }
    double navPillScale() const { return m_navPillScale; }
    bool simpleMode() const { return m_simpleMode; }
    bool tamselModeUnlocked() const { return m_tamselModeUnlocked; }
    InteractiveImageSize interactivePanelImageSize() const { return m_interactivePanelImageSize; }
    ImageAspectRatio interactivePanelImageAspectRatio() const { return m_interactivePanelImageAspectRatio; }

    void setFontFamily(const QString& value);
    void setHoverMagnification(double value);
    void setAutoBackupEnabled(bool value);
    void setBackupInterval(BackupInterval value);
    void setBackupsToRetain(int value);
    void setCustomBackupLocation(const std::optional<QString>& folder);
    void setCustomSaveLocation(const std::optional<QString>& folder);
    void setInjectionSpeed(InjectionSpeed value);
    void setAutoTypingSpeedMS(double value);
    // Also sets the process-wide reporting flag and starts a new reporting session or closes
    // the client.
    void setErrorReportingEnabled(bool value);
    void setShowImageButtonPreviews(bool value);
    void setMutedButtonColors(bool value);
    void setShowQuickActionsBar(bool value);
    void setJustifyNavPills(bool value);
    void setNavPillScale(double value);
    void setSimpleMode(bool value);
    void setTamselModeUnlocked(bool value);
    void setInteractivePanelImageSize(InteractiveImageSize value);
    void setInteractivePanelImageAspectRatio(ImageAspectRatio value);

    // "Simple Mode", or "Tamsel Mode" once that name is unlocked.
    QString simpleModeTitle() const;
    // The custom save location, else "Vantrel" in the Application Support folder, else in
    // Documents, else in the home folder.
    QString effectiveSaveDirectory() const;
    // The timing of an insertion of `text` at `speed`, with the current Auto typing delay.
    InjectionTiming timing(InjectionSpeed speed, const QString& text) const;

signals:
    void fontFamilyChanged();
    void hoverMagnificationChanged();
    void autoBackupEnabledChanged();
    void backupIntervalChanged();
    void backupsToRetainChanged();
    void customBackupLocationChanged();
    void customSaveLocationChanged();
    void injectionSpeedChanged();
    void autoTypingSpeedMSChanged();
    void errorReportingEnabledChanged();
    void showImageButtonPreviewsChanged();
    void mutedButtonColorsChanged();
    void showQuickActionsBarChanged();
    void justifyNavPillsChanged();
    void navPillScaleChanged();
    void simpleModeChanged();
    void tamselModeUnlockedChanged();
    void interactivePanelImageSizeChanged();
    void interactivePanelImageAspectRatioChanged();

private:
    void readAll();
    bool readFlag(const QString& key, bool fallback) const;
    std::optional<QString> readLocation(const QString& key) const;
    void writeLocation(const QString& key, const std::optional<QString>& folder);

    UserDefaults& m_defaults;
    QString m_fontFamily;
    double m_hoverMagnification = 0;
    bool m_autoBackupEnabled = true;
    BackupInterval m_backupInterval = BackupInterval::onChange;
    int m_backupsToRetain = 10;
    std::optional<QString> m_customBackupLocation;
    std::optional<QString> m_customSaveLocation;
    InjectionSpeed m_injectionSpeed = InjectionSpeed::automatic;
    double m_autoTypingSpeedMS = 10;
    bool m_errorReportingEnabled = true;
    bool m_showImageButtonPreviews = true;
    bool m_mutedButtonColors = false;
    bool m_showQuickActionsBar = true;
    bool m_justifyNavPills = false;
    double m_navPillScale = 1.0;
    bool m_simpleMode = false;
    bool m_tamselModeUnlocked = false;
    InteractiveImageSize m_interactivePanelImageSize = InteractiveImageSize::large;
    ImageAspectRatio m_interactivePanelImageAspectRatio = ImageAspectRatio::unconstrained;
};
