/*
 * Plain settings for the reporting client; tracing, personal data, automatic session tracking and
 * debug are off unless switched on.
 */
#pragma once

#include <QString>

struct ReportingOptions {
    QString endpoint;
    QString environment;
    QString releaseName;
    double tracesSampleRate = 0.0;
    bool sendDefaultPersonalData = false;
    bool automaticSessionTracking = false;
    int sessionTrackingIntervalMs = 30000;
    int maximumBreadcrumbs = 100;
    bool debug = false;
};
