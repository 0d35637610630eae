#pragma once

#include <QDateTime>
#include <QString>

#include <memory>

// One shared date formatter. It follows the user's current locale (LC_ALL, LC_TIME, LANG) and
// time zone (TZ, else the system's), also when they change while the program runs.
// Safe to use from any thread.
class DateFormatter {
public:
    enum class Style { none, shortStyle, mediumStyle, longStyle, fullStyle };

    // The pattern is taken as given, in the platform's date pattern language; no validation.
    static std::shared_ptr<DateFormatter> withPattern(const QString& pattern);
    static std::shared_ptr<DateFormatter> withStyles(Style date, Style time);
    ~DateFormatter();

    QString string(const QDateTime& date) const;

    // The ICU locale the environment asks for ("en_US", "de_DE"; "en_US_POSIX" for C or POSIX).
    static QString environmentLocaleName();

private:
    struct Impl;
    explicit DateFormatter(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};
