#pragma once

#include "platform/reporting/Breadcrumb.h"
#include "platform/reporting/ReportedError.h"
#include "platform/reporting/ReportingOptions.h"
#include "platform/reporting/ReportingScope.h"

#include <functional>

// The crash and error reporting client: the operations the program calls. Calls made before
// start() or after close() are ignored. Implementations are safe to call from any thread and
// never call back into the program.
class ReportingClient {
public:
    virtual ~ReportingClient() = default;

    virtual void start(const ReportingOptions& options) = 0;
    virtual void configureScope(const std::function<void(ReportingScope&)>& configure) = 0;
    virtual void captureError(const ReportedError& error) = 0;
    virtual void captureMessage(ReportLevel level, const QString& message) = 0;
    virtual void addBreadcrumb(const Breadcrumb& breadcrumb) = 0;
    virtual void startSession() = 0;
    virtual void close() = 0;
};
