/*
 * One step in the trail sent along with a report; OutboxReportingClient fills in an invalid
 * timestamp when the breadcrumb is added.
 */
#pragma once

#include "platform/reporting/ReportLevel.h"

#include <QDateTime>
#include <QString>
#include <QVariantMap>

#include <optional>

struct Breadcrumb {
    ReportLevel level = ReportLevel::info;
    QString category;
    QString message;
    std::optional<QVariantMap> data;
    QDateTime timestamp;
};
