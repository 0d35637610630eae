#pragma once

#include "platform/defaults/UserDefaults.h"
#include "platform/reporting/RecordingReportingClient.h"

#include <QTemporaryDir>

// Points error reporting at a recording client and a private defaults file for one test, and
// back at the program's own afterwards with reporting switched on again.
struct ReportingSandbox {
    ReportingSandbox();
    ~ReportingSandbox();

    QTemporaryDir dir;
    UserDefaults defaults{dir.filePath(QStringLiteral("defaults.json"))};
    RecordingReportingClient client;
};
