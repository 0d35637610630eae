#pragma once

#include "exchange/PanelImporter.h"
#include "platform/filedialog/FileDialog.h"

#include <QWidget>

#include <optional>

class PanelsStore;
class QPushButton;
class ToastManager;

// The "Import" button of the inspector's panel section: picks one panel file, hands it to
// the importer and shows "Import Failed" with the importer's own description when it fails.
// A successful import has already added, selected and saved the panel; nothing more is shown.
class ImportPanelControl : public QWidget {
    Q_OBJECT
public:
    ImportPanelControl(PanelsStore& store, ToastManager& toasts, QWidget* parent = nullptr);

    // What the file-open dialog gave (the dialog is modal: it is shown exactly while the
    // control waits for this): an error, nothing (cancelled) or the locations chosen.
    void handleImport(const FileDialog::Outcome& outcome);

private:
    void showImporter();
    // The failure alert, shown while an error is kept; its "OK" clears it.
    void showLastError();

    PanelImporter m_importer;
    QPushButton* m_button = nullptr;
    std::optional<QString> m_lastError;
};
