#pragma once
// Expressions inside the square brackets of a template's texts:
//   d0."Code"              a field of a bound data set (current row)
//   u_Company, u."Tel"     a variable, or a field of the variables' data set "u"
//   SUM(d1."Amount"*2)     a sum over the rows of the band being closed (group, page, report)
//   Page, TotalPages, Line, Date, Time, Now
//   FormatFloat(',0.00', x), FormatDateTime('yyyy-mm-dd', x), MoneyInCapitals(x),
//   Show1('Name', 1), and what the program's evaluator reads (TExpression); x / 0 prints 0.

#include "TReportScope.h"

#include "core/TExpression.h"

#include <QString>
#include <QVariant>

using TReportValue = TExpressionValue;

// Throws Exception with the expression in the message on a syntax error or an unknown name.
TReportValue EvaluateExpression(const QString& expression, const TReportScope& scope);

// The printed text of a value: with the format when one is given (numbers and dates),
// otherwise as its field shows it, or plainly.
QString FormatReportValue(const TReportValue& value, const QString& format);

// Replaces every [expression] of the text by its printed value. When the whole text is one
// expression, *single receives its raw value (exports write numbers as numbers).
QString ExpandReportText(const QString& text, const QString& format, const TReportScope& scope,
                         QVariant* single = nullptr);

// The expressions of a text, without their brackets.
QStringList ExpressionsOf(const QString& text);
