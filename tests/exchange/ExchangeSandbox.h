#pragma once

#include "QtPrinting.h"
#include "StoreSandbox.h"

#include "exchange/PanelImporter.h"

#include <QByteArray>
#include <QColor>
#include <QString>

// A store sandbox with the importer over it, and the files an exchange test writes.
class ExchangeSandbox : public StoreSandbox {
public:
    ExchangeSandbox();

    // "Vantrel/PanelImages" in the sandbox's Application Support folder.
    QString panelImages() const;
    // Writes `bytes` to `relative` inside the temporary home (folders made) and gives its path.
    QString writeFile(const QString& relative, const QByteArray& bytes) const;
    static QByteArray readFile(const QString& path);
    // Files and folders inside `folder`, sorted; empty when it does not exist.
    static QStringList entries(const QString& folder);

    PanelImporter importer{store, toasts};
};

// The bytes of a small PNG picture of one colour.
QByteArray pngOf(const QColor& color);

// A standard panel with one button whose picture is `imagePath`.
PanelDefinition panelWithButtonImage(const QString& id, const std::optional<QString>& imagePath,
                                     const std::optional<QString>& imageData = std::nullopt);
