#include "StoreSandbox.h"

#include "WaitUntil.h"

#include "model/document/PanelListCodec.h"
#include "model/text/UuidText.h"

#include <QDir>
#include <QFile>

StoreSandbox::StoreSandbox()
{
    // Snapshots are named by the local time; keep them away from daylight-saving gaps.
    clock.setNow(QDateTime(QDate(2026, 6, 15), QTime(10, 0)));
}

QString StoreSandbox::panelsFile() const
{
    return QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/panels.json"));
}

QString StoreSandbox::backupsFolder() const
{
    return QDir(home.dataHome()).filePath(QStringLiteral("Vantrel/Backups"));
}

void StoreSandbox::writePanelsFile(const QByteArray& bytes) const
{
    QDir().mkpath(QFileInfo(panelsFile()).absolutePath());
    QFile file(panelsFile());
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(bytes);
}

void StoreSandbox::writePanels(const QList<PanelDefinition>& panels) const
{
    writePanelsFile(PanelListCodec::encode(panels).value());
}

QList<PanelDefinition> StoreSandbox::storedPanels()
{
    return PanelListCodec::decode(readPanelsFile()).value();
}

QByteArray StoreSandbox::readPanelsFile()
{
    store.waitForSaves();
    QFile file(panelsFile());
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

PanelsStore::LoadOutcome StoreSandbox::load()
{
    std::optional<PanelsStore::LoadOutcome> outcome;
    store.initialLoad([&outcome](PanelsStore::LoadOutcome result) { outcome = result; });
    // A file of many megabytes takes seconds to read on a busy machine.
    waitUntil([&outcome] { return outcome.has_value(); }, 60'000);
    return outcome.value_or(PanelsStore::LoadOutcome{PanelsStore::LoadOutcome::Kind::alreadyLoaded, {}, {}});
}

QStringList StoreSandbox::snapshotNames()
{
    store.waitForSnapshots();
    QStringList names = QDir(QDir(backupsFolder()).filePath(QStringLiteral("Snapshots")))
                            .entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

PanelDefinition samplePanel(const QString& title, int buttons)
{
    PanelDefinition panel;
    panel.id = uuidText(QUuid::createUuid());
    panel.title = title;
    for (int i = 0; i < buttons; ++i)
        panel.buttons.append(PanelButton(QUuid::createUuid(), QStringLiteral("B%1").arg(i), 10.0 * i, 0, 60, 30));
    return panel;
}
