#pragma once

#include <QString>

// An error value as the reporting client captures it: a domain, a code and a fixed description.
struct ReportedError {
    QString domain;
    int code = 0;
    QString description;
};
