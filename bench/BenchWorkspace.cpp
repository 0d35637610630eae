#include "BenchWorkspace.h"

#include "model/text/UuidText.h"

#include <QCoreApplication>

QList<PanelDefinition> benchPanels(int count, int buttons)
{
    QList<PanelDefinition> list;
    for (int p = 0; p < count; ++p) {
        PanelDefinition panel;
        panel.id = uuidText(QUuid::createUuid());
        panel.title = QStringLiteral("Examination panel %1").arg(p);
        panel.accentHex = QStringLiteral("#3B82F6");
        for (int b = 0; b < buttons; ++b) {
            PanelButton button(QUuid::createUuid(), QStringLiteral("Finding %1").arg(b), (b % 5) * 70.0, (b / 5) * 40.0, 60, 30);
            button.output = QStringLiteral("Normal findings on the left side, {{date}}, reviewed {{time}}.");
            button.colorHex = QStringLiteral("#34C759");
            panel.buttons.append(button);
        }
        list.append(panel);
    }
    return list;
}

BenchWorkspace::BenchWorkspace()
{
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    settings.setAutoBackupEnabled(false);
    bool loaded = false;
    store.initialLoad([&loaded](PanelsStore::LoadOutcome) { loaded = true; });
    while (!loaded)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}
