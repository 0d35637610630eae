/*
 * Builds three sections whose controls start from the current settings and write each change
 * straight back, so there is no apply step. Text and visibility that depend on a setting follow
 * its change signal, and so also react to changes made elsewhere. The two actions, a backup at
 * once and showing the folder, go to the store, the backup manager and the workspace from the
 * services.
 */
#include "app/settings/BackupTab.h"

#include "app/settings/LocationRow.h"
#include "app/settings/SettingsForm.h"
#include "model/settings/SettingsManager.h"
#include "platform/alert/Alert.h"
#include "platform/workspace/Workspace.h"
#include "store/BackupManager.h"
#include "store/PanelsStore.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

namespace {

QString intervalDescription(BackupInterval interval)
{
    switch (interval) {
    case BackupInterval::onChange:
        return QStringLiteral("Every time you save");
    case BackupInterval::daily:
        return QStringLiteral("Once per day");
    case BackupInterval::weekly:
        return QStringLiteral("Once per week");
    case BackupInterval::manual:
        // Leaves the switch for the text below it, which also covers a value outside the
        // enumeration and gives the function a return on every path.
        break;
    }
    return QStringLiteral("Only when you choose");
}

} // namespace

BackupTab::BackupTab(const SettingsServices& services, QWidget* parent) : QWidget(parent), m_services(services)
{
    QVBoxLayout* layout = SettingsForm::page(this);
    addBackupSettingsSection(layout);
    addRetentionSection(layout);
    addStorageSection(layout);
    layout->addStretch();
}

QString BackupTab::retentionCaption(int count)
{
    // The count is widened to match %lld, which prints plain digits without the grouping of the
    // user's locale.
    return QStringLiteral("Keeps your ") + QString::asprintf("%lld", static_cast<long long>(count))
         + QStringLiteral(" most recent automatic backups, plus one per day for 30 days and one per month for a "
                          "year. Manual backups are never deleted.");
}

void BackupTab::addBackupSettingsSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Backup Settings"), body);
    QCheckBox* enabled =
        SettingsForm::toggle("autoBackupEnabled", QStringLiteral("Enable Automatic Backups"), settings.autoBackupEnabled());
    // Connected after the box has its initial state, so building the tab writes nothing to the
    // settings.
    connect(enabled, &QCheckBox::toggled, &settings, &SettingsManager::setAutoBackupEnabled);
    body->addWidget(enabled);

    // The frequency choices share one container so that they can be shown and hidden together.
    auto* frequency = new QWidget;
    frequency->setObjectName(QStringLiteral("backupFrequency"));
    auto* choices = new QVBoxLayout(frequency);
    choices->setContentsMargins(0, 0, 0, 0);
    choices->addWidget(SettingsForm::plain(QStringLiteral("Backup Frequency:")));
    auto* group = new QButtonGroup(frequency);
    // The number of the interval doubles as the button's id in the group, which is how the lines
    // below get from the setting to a button and from a click back to the setting.
    for (BackupInterval interval : allBackupIntervals())
        choices->addWidget(SettingsForm::choice(group, int(interval), label(interval), intervalDescription(interval)));
    // Relies on the stored interval being among those listed above, since the group returns null
    // for an id it does not know.
    group->button(int(settings.backupInterval()))->setChecked(true);
    // idClicked comes from a user's click and not from setChecked(), so the initial selection is
    // not written back.
    connect(group, &QButtonGroup::idClicked, &settings, [&settings](int id) { settings.setBackupInterval(BackupInterval(id)); });
    body->addWidget(frequency);
    const auto follow = [frequency, &settings] { frequency->setVisible(settings.autoBackupEnabled()); };
    // The frequency widget is the context object, so the connection ends with it and the lambda
    // cannot run on a deleted widget.
    connect(&settings, &SettingsManager::autoBackupEnabledChanged, frequency, follow);
    // Sets the initial visibility, as the signal reports only later changes. The container is
    // already in the layout by now: a widget without a parent would open as a window of its own
    // when made visible.
    follow();

    body->addWidget(SettingsForm::caption(QStringLiteral(
        "Backups protect your work by creating copies before changes. If a save would remove several panels at "
        "once, a backup is always made first, even when automatic backups are off.")));
    auto* now = new QPushButton(QStringLiteral("Backup Now"));
    now->setObjectName(QStringLiteral("backupNow"));
    now->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(now, &QPushButton::clicked, this, &BackupTab::backupNow);
    body->addWidget(now, 0, Qt::AlignLeft);
}

void BackupTab::addRetentionSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Retention"), body);
    auto* stepper = new QSpinBox;
    stepper->setObjectName(QStringLiteral("backupsToRetain"));
    // The range has to come before the value, which is held to it: a stored 80 shows as 50. The
    // setting itself keeps its 80 until the user changes the number, because the connection is
    // made further down.
    stepper->setRange(1, 50);
    stepper->setValue(settings.backupsToRetain());
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Keep backups:")), stepper));
    // Starts from the number in the box and not from the setting, so the two agree even when the
    // stored number was out of range.
    QLabel* caption = SettingsForm::caption(retentionCaption(stepper->value()));
    caption->setObjectName(QStringLiteral("retentionCaption"));
    body->addWidget(caption);
    connect(stepper, &QSpinBox::valueChanged, &settings, &SettingsManager::setBackupsToRetain);
    // From here on the caption follows the setting, so it states the number that was really
    // stored, whoever changed it.
    connect(&settings, &SettingsManager::backupsToRetainChanged, caption,
            [caption, &settings] { caption->setText(retentionCaption(settings.backupsToRetain())); });
}

void BackupTab::addStorageSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Storage Location"), body);
    auto* choose = new QPushButton(QStringLiteral("Choose..."));
    choose->setObjectName(QStringLiteral("chooseBackupLocation"));
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Backup Location:")), choose));
    // The row is given a reader for the custom location, the default folder and an action that
    // clears the custom one. The default is looked up once, here, and is an empty text if there is
    // none. The settings are held by reference and must outlive the row.
    auto* location = new LocationRow([&settings] { return settings.customBackupLocation(); },
                                     m_services.backups.defaultBackupsDirectory().value_or(QString()),
                                     [&settings] { settings.setCustomBackupLocation(std::nullopt); });
    location->setObjectName(QStringLiteral("backupLocation"));
    body->addWidget(location);
    // Covers both ways the location can change, the button below and the row's own reset, so
    // neither has to refresh the row itself.
    connect(&settings, &SettingsManager::customBackupLocationChanged, location, &LocationRow::refresh);
    connect(choose, &QPushButton::clicked, this, [this, &settings] {
        // Without a picked folder the location stays as it was. It is not cleared, since an empty
        // value here would mean going back to the default.
        if (const auto folder = SettingsForm::pickedFolder(m_services, this, QStringLiteral("Choose Backup Location")))
            settings.setCustomBackupLocation(folder);
    });
    QPushButton* reveal = SettingsForm::link("revealBackups", QStringLiteral("Reveal Backups Folder"));
    connect(reveal, &QPushButton::clicked, this, &BackupTab::revealBackupsFolder);
    body->addWidget(reveal, 0, Qt::AlignLeft);
}

void BackupTab::backupNow()
{
    // Only this one outcome is reported as a failure; any other result of the store gets the
    // message of success.
    if (m_services.store.backupNow() == PanelsStore::ManualBackup::failed) {
        Alert::run({QStringLiteral("Backup Failed"),
                    QStringLiteral("Your panels could not be backed up. Check that the backup folder exists, can be "
                                   "written to and has free space."),
                    Alert::Style::critical, {QStringLiteral("OK")}, {}});
        return;
    }
    Alert::run({QStringLiteral("Backup Complete"), QStringLiteral("Your panels have been backed up successfully."),
                Alert::Style::informational, {QStringLiteral("OK")}, {}});
}

void BackupTab::revealBackupsFolder()
{
    // Asks for the folder at the time of the click, so a location changed since the tab was built
    // is respected. Without a folder nothing happens.
    if (const std::optional<QString> folder = m_services.backups.backupsDirectory())
        m_services.workspace.openUrl(QUrl::fromLocalFile(*folder));
}
