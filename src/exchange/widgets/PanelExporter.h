#pragma once

#include "model/document/PanelDefinition.h"

#include <QByteArray>
#include <QString>

#include <optional>

class ToastManager;

// The export command: asks where to write one panel (already passed through
// PanelExport::panelForExport), writes the single-panel file there and says how it went.
class PanelExporter {
public:
    explicit PanelExporter(ToastManager& toasts);

    // The location written; none when the dialog was cancelled or the write failed (then
    // the "Export Failed" alert has been shown).
    std::optional<QString> exportPanel(const PanelDefinition& panel);

private:
    // Writes `bytes` over whatever is at `path`, in place; the error's description on failure.
    static std::optional<QString> writeFile(const QString& path, const QByteArray& bytes);
    static void showFailure(const QString& description);

    ToastManager& m_toasts;
};
