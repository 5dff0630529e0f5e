#pragma once
// Number and date formatting with the program's patterns (",0.00", "0.###", "yyyy-mm-dd").
// Rounding is half away from zero on the value's 15-significant-digit decimal form, so that
// 2.675 shown with two decimals is 2.68, as a user reading the figure expects.

#include <QDateTime>
#include <QString>

// Formats with a pattern of '0' (digit), '#' (optional digit), '.' (decimal point),
// ',' (thousands separators), quoted literals, and up to three ';' sections
// (positive; negative; zero). An empty pattern gives the shortest exact text.
QString FormatFloat(const QString& pattern, double value);

// "Format and read back": writes the value with `decimals` decimals ("0.00" for money) and reads
// the text back, so halves go away from zero: RoundFloat(2.675, 2) == 2.68.
double RoundFloat(double value, int decimals);

// "Round-to": rounds half to even on the value's 15-significant-digit decimal form:
// RoundTo(0.125, 2) == 0.12, RoundTo(0.135, 2) == 0.14. The costing engine uses it.
double RoundTo(double value, int decimals);

// Formats with yyyy, yy, mm, m, dd, d, hh, h, nn, n, ss, s, zzz and quoted literals;
// "mm" right after an hour means minutes.
QString FormatDateTime(const QString& pattern, const QDateTime& value);
