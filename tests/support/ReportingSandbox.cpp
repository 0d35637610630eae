#include "ReportingSandbox.h"

#include "model/reporting/ErrorReporting.h"
#include "platform/reporting/OutboxReportingClient.h"

ReportingSandbox::ReportingSandbox()
{
    ErrorReporting::use(client, defaults);
}

ReportingSandbox::~ReportingSandbox()
{
    ErrorReporting::use(OutboxReportingClient::shared(), UserDefaults::standard());
    ErrorReporting::setEnabled(true);
}
