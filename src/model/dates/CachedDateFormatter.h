#pragma once

#include "model/dates/DateFormatter.h"

#include <QString>

#include <memory>

// Shared date formatters, each made once for its key and kept for the life of the process.
// Callable from any thread.
class CachedDateFormatter {
public:
    using Style = DateFormatter::Style;

    // A pattern ("yyyy", "EEEE") or a pair of date and time styles. A pattern and a pair of
    // styles are never the same key, even when they format alike.
    struct Format {
        enum class Kind { pattern, styles };
        Kind kind = Kind::pattern;
        QString pattern;
        Style date = Style::none;
        Style time = Style::none;

        static Format withPattern(const QString& pattern);
        static Format withStyles(Style date, Style time);
        bool operator==(const Format& other) const;
    };

    static std::shared_ptr<DateFormatter> formatter(const Format& format);
};

size_t qHash(const CachedDateFormatter::Format& format, size_t seed = 0);
