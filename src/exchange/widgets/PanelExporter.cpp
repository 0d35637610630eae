/*
 * Exports one panel to a file the user chooses. The panel's kind picks the document type, which
 * supplies the suffix for the proposed name and the dialog's filter. After the dialog, the panel
 * is turned into bytes and written, and either step can end the export with an alert. The success
 * toast and the returned location come only after the write has gone through.
 */
#include "exchange/widgets/PanelExporter.h"

#include "exchange/PanelExport.h"
#include "model/document/DocumentType.h"
#include "model/text/FileNameStart.h"
#include "model/toasts/ToastManager.h"
#include "platform/alert/Alert.h"
#include "platform/filedialog/FileDialog.h"

#include <QFile>

namespace {

// Any kind other than standard is exported as an interactive panel.
const DocumentType& documentTypeOf(PanelKind kind)
{
    return kind == PanelKind::standard ? DocumentType::panel() : DocumentType::interactivePanel();
}

// The title as the name of a file in the folder the dialog shows: a "/" would put the file in
// a folder of that name, a control character makes a name the dialog cannot show, and a
// leading "." hides the file. Made of the title's start that a folder has room for.
QString fileNameFor(const QString& title, const QString& suffix)
{
    QStringView shown = title;
    // Drops all the leading dots, not just one: "..notes" becomes "notes".
    while (shown.startsWith(QLatin1Char('.')))
        shown = shown.sliced(1);
    const QString ending = QLatin1Char('.') + suffix;
    QString name = FileNameStart::of(shown, ending);
    // Each character is replaced by a single "-", so the name does not grow past the length chosen
    // above. A title "a/b" gives "a-b" before the suffix.
    for (QChar& character : name) {
        if (character == QLatin1Char('/') || character.category() == QChar::Other_Control)
            character = QLatin1Char('-');
    }
    // Reached by an empty title and by one made of dots alone, such as "...", which would
    // otherwise leave only the suffix and so a hidden file.
    if (name.isEmpty())
        name = QStringLiteral("Panel");
    return name + ending;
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
    request.proposedName = fileNameFor(panel.title, type.suffix);
    request.defaultSuffix = type.suffix;
    request.nameFilters = {QStringLiteral("%1 (*.%2)").arg(type.identifier, type.suffix)};
    request.allowsCreatingFolders = true;
    const FileDialog::Outcome outcome = FileDialog::run(request);
    if (outcome.error || outcome.locations.isEmpty())
        return std::nullopt;

    const QString location = outcome.locations.first();
    // Made before the file is opened, so a panel that cannot be turned into text leaves a file
    // already at that location untouched.
    const JsonResult<QByteArray> text = PanelExport::fileText(panel);
    if (!text.ok()) {
        showFailure(text.error().description());
        return std::nullopt;
    }
    // The optional holds the failure's description, so a value here means the write failed.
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
    // QFile buffers what it is given, so a full disk may show only at the flush; without it the
    // success toast could come too early. A short write counts as a failure too.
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
