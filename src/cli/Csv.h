#pragma once
// Writing figures and texts as CSV fields.

#include <QString>

// The shortest text that reads back as the same number.
QString Exact(double value);
// Money to four decimals: sums of amounts carry float noise the figure never had.
QString Money(double value);
// Quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& text);
