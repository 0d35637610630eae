#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// Numbers typed by the user or stored as text. The rules are the C library's in the "C"
// locale, whatever locale the program runs in, and stricter than QString's conversions,
// which accept surrounding blanks.

// The whole text must be one finite number: an optional sign, then decimal digits with an
// optional "." and exponent, or a "0x" hexadecimal number. No blanks before or after; empty
// text is no number. Nor is anything a JSON file cannot hold, which would stop every later
// save: the spellings of infinity and not-a-number ("inf", "infinity", "nan", any case) and
// numbers beyond the range of a double. Tiny ones read as zero.
std::optional<double> parseNumber(QStringView text);

// An optional "+" or "-" and decimal digits only, within the signed 64-bit range.
std::optional<qint64> parseInteger(QStringView text);

// The value with `decimals` digits after the point, as C's "%.Nf" writes it: the exact
// binary value rounded half to even (2.25 gives "2.2", 2.35 gives "2.4"), "." as the point,
// "inf" and "nan" for values that are not finite. `decimals` runs from 0 to 20.
QString formatFixed(double value, int decimals);

// The shortest text that reads back as the same double, always marked as a floating-point
// number: decimal digits with a fraction part ("5.0", "2.5", "0.0001") while the value lies
// between 0.0001 and 2^53, else the exponent form with at least two exponent digits ("1e-05",
// "1e+20"); "-0.0", "inf", "-inf", "nan".
QString shortestNumberText(double value);

// A whole number within the signed 64-bit range as its integer digits ("3", "-2"; negative
// zero gives "0"); any other value as shortestNumberText writes it.
QString wholeOrShortestNumberText(double value);
