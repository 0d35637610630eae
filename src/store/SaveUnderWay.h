#pragma once

#include "store/PanelsFile.h"
#include "store/PanelsFileWorker.h"

#include <QFuture>
#include <QString>

#include <optional>

// The save the worker is writing while the main thread goes on, with what its outcome is
// applied with once it is there.
struct SaveUnderWay {
    QFuture<PanelsFileWorker::Written> written;
    // Tells this save's outcome from an earlier one's that is still on its way.
    quint64 number = 0;
    qsizetype panelCount = 0;
    // The version of the file another program wrote, kept first in the backups folder.
    std::optional<PanelsFileWorker::KeptCopy> externalCopy;
};
