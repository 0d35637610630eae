#pragma once

#include "app/settings/SettingsServices.h"

#include <QWidget>

class QCheckBox;

// The Other tab: the updater's two schedule flags, a check at once with the version beside it,
// and the switch for crash and error reports. Shown in simple mode too.
class OtherTab : public QWidget {
    Q_OBJECT
public:
    explicit OtherTab(const SettingsServices& services, QWidget* parent = nullptr);

    // Takes the running updater's current flags, as the window does each time it appears.
    void takeUpdaterFlags();

private:
    void addUpdatesSection(class QVBoxLayout* layout);
    void addPrivacySection(QVBoxLayout* layout);
    void followAutomaticChecks();

    SettingsServices m_services;
    QCheckBox* m_checks = nullptr;
    QCheckBox* m_download = nullptr;
};
