#include "app/settings/SettingsView.h"

#include "app/settings/BackupTab.h"
#include "app/settings/GeneralTab.h"
#include "app/settings/OtherTab.h"
#include "model/settings/SettingsManager.h"

#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

SettingsView::SettingsView(const SettingsServices& services, QWidget* parent)
    : QWidget(parent), m_services(services)
{
    setWindowTitle(QStringLiteral("Vantrel Settings"));
    setFixedSize(width, height);
    auto* layout = new QVBoxLayout(this);
    m_tabs = new QTabWidget;
    m_tabs->setDocumentMode(true);
    layout->addWidget(m_tabs);
    m_general = new GeneralTab(services);
    m_backup = new BackupTab(services, this);
    m_other = new OtherTab(services);
    m_tabs->addTab(m_general, style()->standardIcon(QStyle::SP_FileDialogDetailedView), QStringLiteral("General"));
    m_tabs->addTab(m_other, style()->standardIcon(QStyle::SP_MessageBoxInformation), QStringLiteral("Other"));
    connect(&services.settings, &SettingsManager::simpleModeChanged, this, &SettingsView::followSimpleMode);
    followSimpleMode();
}

void SettingsView::followSimpleMode()
{
    const int index = m_tabs->indexOf(m_backup);
    if (m_services.settings.simpleMode()) {
        if (index >= 0)
            m_tabs->removeTab(index);
        m_backup->hide();
    } else if (index < 0) {
        m_tabs->insertTab(1, m_backup, style()->standardIcon(QStyle::SP_BrowserReload), QStringLiteral("Backup"));
    }
}

void SettingsView::showEvent(QShowEvent* event)
{
    m_other->takeUpdaterFlags();
    QWidget::showEvent(event);
}
