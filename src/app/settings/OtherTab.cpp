#include "app/settings/OtherTab.h"

#include "app/settings/SettingsForm.h"
#include "app/updates/Updater.h"
#include "app/updates/UpdaterDefaults.h"
#include "model/settings/SettingsManager.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

OtherTab::OtherTab(const SettingsServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    QVBoxLayout* layout = SettingsForm::page(this);
    addUpdatesSection(layout);
    addPrivacySection(layout);
    layout->addStretch();
}

void OtherTab::addUpdatesSection(QVBoxLayout* layout)
{
    UpdaterDefaults flags(m_services.defaults);
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Updates"), body);
    m_checks = SettingsForm::toggle("automaticallyCheckForUpdates", QStringLiteral("Automatically check for updates"),
                                    flags.automaticallyChecks());
    body->addWidget(m_checks);
    m_download = SettingsForm::toggle("automaticallyDownloadUpdates",
                                      QStringLiteral("Automatically download and install updates"),
                                      flags.automaticallyDownloads());
    body->addWidget(m_download);
    connect(m_checks, &QCheckBox::toggled, this, [this](bool on) {
        UpdaterDefaults(m_services.defaults).setAutomaticallyChecks(on);
        if (m_services.updater)
            m_services.updater->setAutomaticallyChecksForUpdates(on);
        followAutomaticChecks();
    });
    connect(m_download, &QCheckBox::toggled, this, [this](bool on) {
        UpdaterDefaults(m_services.defaults).setAutomaticallyDownloads(on);
        if (m_services.updater)
            m_services.updater->setAutomaticallyDownloadsUpdates(on);
    });
    followAutomaticChecks();

    auto* check = new QPushButton(QStringLiteral("Check for Updates Now"));
    check->setObjectName(QStringLiteral("checkForUpdatesNow"));
    connect(check, &QPushButton::clicked, this, [this] {
        if (m_services.updater)
            m_services.updater->checkForUpdates();
    });
    QLabel* version = SettingsForm::caption(QStringLiteral("Version ") + m_services.version);
    version->setObjectName(QStringLiteral("version"));
    version->setWordWrap(false);
    version->setVisible(!m_services.version.isEmpty());
    body->addWidget(SettingsForm::row(check, version));
    body->addWidget(SettingsForm::caption(
        QStringLiteral("Vantrel will check for updates daily and notify you when a new version is available")));
}

void OtherTab::addPrivacySection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Privacy"), body);
    QCheckBox* reports = SettingsForm::toggle("errorReportingEnabled", QStringLiteral("Send anonymous crash & error reports"),
                                              settings.errorReportingEnabled());
    connect(reports, &QCheckBox::toggled, &settings, &SettingsManager::setErrorReportingEnabled);
    connect(&settings, &SettingsManager::errorReportingEnabledChanged, reports, [reports, &settings] {
        const QSignalBlocker quiet(reports);
        reports->setChecked(settings.errorReportingEnabled());
    });
    body->addWidget(reports);
    body->addWidget(SettingsForm::caption(
        QStringLiteral("Helps improve Vantrel by automatically reporting crashes and errors. No personal data, panel "
                       "content, or text you type is ever collected.")));
}

void OtherTab::followAutomaticChecks()
{
    m_download->setEnabled(m_checks->isChecked());
}

void OtherTab::takeUpdaterFlags()
{
    if (!m_services.updater)
        return;
    const QSignalBlocker quietChecks(m_checks);
    const QSignalBlocker quietDownload(m_download);
    m_checks->setChecked(m_services.updater->automaticallyChecksForUpdates());
    m_download->setChecked(m_services.updater->automaticallyDownloadsUpdates());
    UpdaterDefaults flags(m_services.defaults);
    flags.setAutomaticallyChecks(m_checks->isChecked());
    flags.setAutomaticallyDownloads(m_download->isChecked());
    followAutomaticChecks();
}
