#pragma once

#include "app/settings/SettingsServices.h"

#include <QWidget>

// The Backup tab: automatic backups and their frequency, a backup at once, how many automatic
// backups are kept and the folder that holds them. Present only outside simple mode.
class BackupTab : public QWidget {
    Q_OBJECT
public:
    explicit BackupTab(const SettingsServices& services, QWidget* parent = nullptr);

    // "Keeps your N most recent automatic backups, ..."
    static QString retentionCaption(int count);

private:
    void addBackupSettingsSection(class QVBoxLayout* layout);
    void addRetentionSection(QVBoxLayout* layout);
    void addStorageSection(QVBoxLayout* layout);
    // Makes the snapshot and says how it went.
    void backupNow();
    void revealBackupsFolder();

    SettingsServices m_services;
};
