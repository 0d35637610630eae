#pragma once

#include <QString>

enum class ReportLevel { debug, info, warning, error, fatal };

QString reportLevelName(ReportLevel level);
