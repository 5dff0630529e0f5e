#pragma once
// The program's one expression evaluator, used by report templates and commission formulas:
//   numbers, 'text', names, set."Field", calls name(...), unary -, * /, + -,
//   = <> < > <= >=, CASE WHEN c THEN a [WHEN ...] [ELSE b] END, and the built-in functions
//   IIF(c, a, b), ABS(x), ROUND(x[, digits]), MIN(a, ...), MAX(a, ...).
// What a name, field or other function means is the caller's: a TExpressionNames answers it,
// and everything it does not answer is refused. Nothing is ever handed to a database.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class TField;

struct TExpressionValue {
    QVariant Value;
    const TField* Field = nullptr; // set when the value is one field read as it stands
};

// One argument of a call, evaluated only when (and each time) it is called.
using TExpressionArgument = std::function<TExpressionValue()>;

// What an expression may see besides the built-in functions.
class TExpressionNames {
public:
    virtual ~TExpressionNames() = default;
    // The value of a bare name; nullopt when the name is unknown.
    virtual std::optional<TExpressionValue> Name(const QString& name) const;
    // The value of set."field"; nullopt when dotted names are not understood at all.
    virtual std::optional<TExpressionValue> Field(const QString& set, const QString& field) const;
    // A function the caller provides (asked before the built-in ones); nullopt when unknown.
    virtual std::optional<TExpressionValue> Call(const QString& name, const QList<TExpressionArgument>& args) const;
    // Whether quoted text may appear.
    virtual bool AllowsText() const { return true; }
    // Division by zero gives 0 (a printed report) instead of being refused (a computation).
    virtual bool DivisionByZeroIsZero() const { return false; }
};

// Evaluates the expression. Throws Exception "表达式错误: [expression] why", naming what was not
// understood, on a syntax error, an unknown name or function, a refused division by zero, or
// whatever the names refuse with RefuseExpression.
TExpressionValue EvaluateExpression(const QString& expression, const TExpressionNames& names);

// Ends the evaluation with the reason (for TExpressionNames; the message gets the expression).
[[noreturn]] void RefuseExpression(const QString& why);

bool IsNumberValue(const QVariant& v);
bool IsDateValue(const QVariant& v);

// The printed text of a value: with the format when one is given (numbers and dates),
// otherwise as its field shows it, or plainly.
QString FormatExpressionValue(const TExpressionValue& value, const QString& format);
