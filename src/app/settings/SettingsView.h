#pragma once

#include "app/settings/SettingsServices.h"

#include <QWidget>

class BackupTab;
class GeneralTab;
class OtherTab;
class QTabWidget;

// The settings window: the tabs "General", "Backup" (left out while simple mode is on) and
// "Other". Every control changes its setting at once; there is nothing to apply or cancel.
class SettingsView : public QWidget {
    Q_OBJECT
public:
    static constexpr int width = 500;
    static constexpr int height = 400;

    explicit SettingsView(const SettingsServices& services, QWidget* parent = nullptr);

    QTabWidget* tabs() const { return m_tabs; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void followSimpleMode();

    SettingsServices m_services;
    QTabWidget* m_tabs = nullptr;
    GeneralTab* m_general = nullptr;
    BackupTab* m_backup = nullptr;
    OtherTab* m_other = nullptr;
};
