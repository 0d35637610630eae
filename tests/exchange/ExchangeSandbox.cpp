#include "ExchangeSandbox.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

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

QByteArray pngOf(const QColor& color)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(color);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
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
