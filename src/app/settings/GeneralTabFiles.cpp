// The General tab's sections on text insertion, the save location and the panel library.
#include "app/settings/GeneralTab.h"

#include "app/settings/LocationRow.h"
#include "app/settings/SettingsForm.h"
#include "model/settings/SettingsManager.h"
#include "platform/paths/AppPaths.h"
#include "platform/workspace/Workspace.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString speedDescription(InjectionSpeed speed)
{
    switch (speed) {
    case InjectionSpeed::instant:
        return QStringLiteral("Always paste immediately (fastest)");
    case InjectionSpeed::fast:
        return QStringLiteral("Always type quickly (10ms per character)");
    case InjectionSpeed::typewriter:
        return QStringLiteral("Always type slowly for visibility (50ms per character)");
    case InjectionSpeed::automatic:
        break;
    }
    return QStringLiteral("Smart: Fast for short text (<100 chars), Instant for long text");
}

} // namespace

void GeneralTab::addTextInjectionSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Text Injection"), body);
    body->addWidget(SettingsForm::plain(QStringLiteral("Text Injection Speed:")));
    auto* speeds = new QButtonGroup(this);
    speeds->setObjectName(QStringLiteral("injectionSpeed"));
    for (InjectionSpeed speed : allInjectionSpeeds())
        body->addWidget(SettingsForm::choice(speeds, int(speed), label(speed), speedDescription(speed)));
    speeds->button(int(settings.injectionSpeed()))->setChecked(true);
    connect(speeds, &QButtonGroup::idClicked, &settings, [&settings](int id) { settings.setInjectionSpeed(InjectionSpeed(id)); });
    addAutoSpeedBlock(body);
    body->addWidget(SettingsForm::caption(QStringLiteral("Controls how quickly text appears when you click buttons")));
}

void GeneralTab::addAutoSpeedBlock(QVBoxLayout* body)
{
    SettingsManager& settings = m_services.settings;
    auto* block = new QWidget;
    block->setObjectName(QStringLiteral("autoSpeedBlock"));
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(8);
    QLabel* value = SettingsForm::valueText();
    value->setObjectName(QStringLiteral("autoTypingSpeedValue"));
    value->setText(typingDelayText(settings.autoTypingSpeedMS()));
    layout->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Auto Speed for Short Text:")), value));
    auto* slider = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("autoTypingSpeedMS"));
    slider->setRange(0, 20);
    slider->setPageStep(1);
    const double stored = settings.autoTypingSpeedMS();
    slider->setValue(std::isfinite(stored) ? int(std::clamp(std::trunc(stored), 0.0, 20.0)) : 10);
    slider->setContentsMargins(8, 0, 8, 0);
    connect(slider, &QSlider::valueChanged, &settings, [&settings](int ms) { settings.setAutoTypingSpeedMS(ms); });
    connect(&settings, &SettingsManager::autoTypingSpeedMSChanged, value,
            [value, &settings] { value->setText(typingDelayText(settings.autoTypingSpeedMS())); });
    layout->addWidget(slider);
    layout->addWidget(SettingsForm::endLabels(QStringLiteral("Faster"), QStringLiteral("Slower"), 8));
    layout->addWidget(SettingsForm::caption(
        QStringLiteral("Controls typing speed for text under 100 characters when using Auto mode")));
    body->addWidget(block);
    const auto follow = [block, &settings] { block->setVisible(settings.injectionSpeed() == InjectionSpeed::automatic); };
    connect(&settings, &SettingsManager::injectionSpeedChanged, block, follow);
    follow();
}

void GeneralTab::addFileManagementSection(QVBoxLayout* layout)
{
    SettingsManager& settings = m_services.settings;
    QVBoxLayout* body = nullptr;
    m_fileManagement = SettingsForm::section(layout, QStringLiteral("File Management"), body);
    auto* choose = new QPushButton(QStringLiteral("Choose..."));
    choose->setObjectName(QStringLiteral("chooseSaveLocation"));
    body->addWidget(SettingsForm::row(SettingsForm::plain(QStringLiteral("Default Save Location:")), choose));

    auto* location = new LocationRow([&settings] { return settings.customSaveLocation(); }, AppPaths::vantrelDirectoryOrHome(),
                                     [&settings] { settings.setCustomSaveLocation(std::nullopt); });
    location->setObjectName(QStringLiteral("saveLocation"));
    body->addWidget(location);
    connect(&settings, &SettingsManager::customSaveLocationChanged, location, &LocationRow::refresh);
    connect(choose, &QPushButton::clicked, this, [this, &settings] {
        if (const auto folder = SettingsForm::pickedFolder(m_services, this, QStringLiteral("Choose Default Save Location")))
            settings.setCustomSaveLocation(folder);
    });

    QPushButton* open = SettingsForm::link("openSaveLocation", QStringLiteral("Open in File Manager"));
    connect(open, &QPushButton::clicked, this,
            [this, &settings] { m_services.workspace.openUrl(QUrl::fromLocalFile(settings.effectiveSaveDirectory())); });
    body->addWidget(open);
}

void GeneralTab::addResourcesSection(QVBoxLayout* layout)
{
    QVBoxLayout* body = nullptr;
    SettingsForm::section(layout, QStringLiteral("Resources"), body);
    auto* texts = new QWidget;
    auto* textLayout = new QVBoxLayout(texts);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(4);
    auto* headline = new QLabel(QStringLiteral("Download More Panels"));
    QFont bold = headline->font();
    bold.setBold(true);
    headline->setFont(bold);
    textLayout->addWidget(headline);
    // One short line: wrapped, a label is laid out narrower than its text and breaks it at the
    // hyphen of "pre-made". The settings window has a fixed width that holds the line.
    QLabel* caption = SettingsForm::caption(QStringLiteral("Browse our library of pre-made panels"));
    caption->setWordWrap(false);
    textLayout->addWidget(caption);
    auto* library = new QPushButton(QStringLiteral("Panel Library"));
    library->setObjectName(QStringLiteral("panelLibrary"));
    library->setDefault(true);
    library->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    connect(library, &QPushButton::clicked, this, &GeneralTab::openPanelLibrary);
    body->addWidget(SettingsForm::row(texts, library));
}

void GeneralTab::openPanelLibrary()
{
    const QUrl site(m_services.websiteAddress.trimmed(), QUrl::StrictMode);
    if (!site.isValid() || site.scheme().isEmpty() || site.host().isEmpty())
        return;
    QString path = site.path();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    m_services.workspace.openUrl(site.resolved(QUrl(path + QStringLiteral("panel-library"))));
}

