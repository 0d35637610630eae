#include "ExchangeSandbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

ExchangeSandbox::ExchangeSandbox()
{
    load();
}

QString ExchangeSandbox::panelImages() const
{
    return home.dataHome() + QStringLiteral("/Vantrel/PanelImages");
}

QString ExchangeSandbox::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString path = home.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray ExchangeSandbox::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QStringList ExchangeSandbox::entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

PanelDefinition panelWithButtonImage(const QString& id, const std::optional<QString>& imagePath,
                                     const std::optional<QString>& imageData)
{
    PanelDefinition panel = samplePanel(QStringLiteral("Knee"));
    panel.id = id;
    panel.buttons[0].setImagePath(imagePath);
    panel.buttons[0].setImageData(imageData);
    return panel;
}
