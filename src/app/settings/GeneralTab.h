#pragma once

#include "app/settings/SettingsServices.h"

#include <QWidget>

class LocationRow;
class ModeUnlock;
class QGroupBox;
class QLabel;
class QVBoxLayout;

// The General tab: Mode, Typography, Interaction, Button Appearance, Layout, Text Injection,
// File Management and Resources. Every control writes its setting the moment it changes;
// Interaction, Layout and File Management are left out while simple mode is on.
class GeneralTab : public QWidget {
    Q_OBJECT
public:
    explicit GeneralTab(const SettingsServices& services, QWidget* parent = nullptr);

    // "7.9" reads "7ms": the delay is shown truncated to whole milliseconds.
    static QString typingDelayText(double milliseconds);
    // The magnification as a whole per cent; a value out of range shows as its nearest end.
    static QString magnificationText(double magnification);

private:
    void addModeSection(QVBoxLayout* layout);
    void addTypographySection(QVBoxLayout* layout);
    void addInteractionSection(QVBoxLayout* layout);
    void addAppearanceSection(QVBoxLayout* layout);
    void addLayoutSection(QVBoxLayout* layout);
    void addNavigationSizeBlock(QVBoxLayout* body);
    void addInteractiveImageBlock(QVBoxLayout* body);
    void addTextInjectionSection(QVBoxLayout* layout);
    void addAutoSpeedBlock(QVBoxLayout* body);
    void addFileManagementSection(QVBoxLayout* layout);
    void addResourcesSection(QVBoxLayout* layout);
    void followSimpleMode();
    void openPanelLibrary();

    SettingsServices m_services;
    ModeUnlock* m_unlock = nullptr;
    bool m_shownSimpleMode = false;
    QGroupBox* m_interaction = nullptr;
    QGroupBox* m_layout = nullptr;
    QGroupBox* m_fileManagement = nullptr;
};
