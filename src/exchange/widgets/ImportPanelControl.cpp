/*
 * Runs an import from a button click to its failure alert. The click opens the file dialog, whose
 * outcome goes straight to handleImport, which calls the importer and keeps any error text in
 * m_lastError. showLastError then shows that text and clears it, so one failure is told once.
 */
#include "exchange/widgets/ImportPanelControl.h"

#include "platform/alert/Alert.h"
#include "platform/symbols/SymbolImages.h"

#include <QHBoxLayout>
#include <QPushButton>

ImportPanelControl::ImportPanelControl(PanelsStore& store, ToastManager& toasts, QWidget* parent)
    : QWidget(parent)
    , m_importer(store, toasts)
{
    // Made without a parent; adding it to the layout below makes this widget its owner.
    m_button = new QPushButton(QStringLiteral("Import"));
    m_button->setIcon(SymbolImages::pixmap(QStringLiteral("square.and.arrow.down"), QSize(16, 16),
                                           palette().color(QPalette::ButtonText), devicePixelRatioF()));
    m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_button->setToolTip(QStringLiteral("Import a panel from a .vtp or .ivtp file"));
    connect(m_button, &QPushButton::clicked, this, &ImportPanelControl::showImporter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
}

void ImportPanelControl::showImporter()
{
    FileDialog::Request request;
    request.mode = FileDialog::Mode::open;
    request.nameFilters = {QStringLiteral("Panel files (*.vtp *.ivtp *.json)")};
    handleImport(FileDialog::run(request));
}

void ImportPanelControl::handleImport(const FileDialog::Outcome& outcome)
{
    if (outcome.error) {
        m_lastError = outcome.error;
    } else if (!outcome.locations.isEmpty()) {
        // Only the first location is imported, even if the outcome holds several.
        const ImportResult result = m_importer.importPanel(outcome.locations.first());
        if (!result.ok())
            m_lastError = result.error();
    }
    // Reached after every outcome; a cancelled dialog or a successful import has set no error, so
    // nothing appears.
    showLastError();
}

void ImportPanelControl::showLastError()
{
    if (!m_lastError)
        return;
    Alert::Request alert;
    alert.message = QStringLiteral("Import Failed");
    alert.informativeText = *m_lastError;
    alert.buttons = {QStringLiteral("OK")};
    Alert::run(alert);
    // Cleared once the alert has returned, or the next cancelled dialog would show the old failure
    // again.
    m_lastError.reset();
}
