#include "exchange/widgets/PanelExporter.h"

#include "exchange/PanelExport.h"
#include "model/document/DocumentType.h"
#include "model/toasts/ToastManager.h"
#include "platform/alert/Alert.h"
#include "platform/filedialog/FileDialog.h"

#include <QFile>

namespace {

const DocumentType& documentTypeOf(PanelKind kind)
{
    return kind == PanelKind::standard ? DocumentType::panel() : DocumentType::interactivePanel();
}

} // namespace

PanelExporter::PanelExporter(ToastManager& toasts)
    : m_toasts(toasts)
{
}

std::optional<QString> PanelExporter::exportPanel(const PanelDefinition& panel)
{
    const DocumentType& type = documentTypeOf(panel.kind);
    FileDialog::Request request;
    request.mode = FileDialog::Mode::save;
    request.title = QStringLiteral("Export Panel");
    request.proposedName = panel.title + QLatin1Char('.') + type.suffix;
    request.nameFilters = {QStringLiteral("%1 (*.%2)").arg(type.identifier, type.suffix)};
    request.allowsCreatingFolders = true;
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (outcome.error || outcome.locations.isEmpty())
        return std::nullopt;

    const QString location = outcome.locations.first();
    const JsonResult<QByteArray> text = PanelExport::fileText(panel);
    if (!text.ok()) {
        showFailure(text.error().description());
        return std::nullopt;
    }
    if (const std::optional<QString> failure = writeFile(location, text.value())) {
        showFailure(*failure);
        return std::nullopt;
    }
    m_toasts.show(QStringLiteral("Panel exported"), Toast::Style::success, 3.0);
    return location;
}

std::optional<QString> PanelExporter::writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return file.errorString();
    if (file.write(bytes) != bytes.size() || !file.flush())
        return file.errorString();
    return std::nullopt;
}

void PanelExporter::showFailure(const QString& description)
{
    Alert::Request alert;
    alert.message = QStringLiteral("Export Failed");
    alert.informativeText = description;
    alert.style = Alert::Style::critical;
    alert.buttons = {QStringLiteral("OK")};
    Alert::run(alert);
}
