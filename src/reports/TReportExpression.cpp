/*
 * Evaluates the bracketed expressions in report texts against a TReportScope. ReportNames adapts
 * the scope to the expression engine: it resolves variables, page counters, clock values, data-set
 * fields at the scope's current row, and the report functions. Among these, SUM evaluates its
 * argument again row by row through the scope's RowOverride. ExpandReportText and ExpressionsOf
 * find bracket pairs with ClosingBracket, which skips quoted text and counts nesting.
 */
#include "TReportExpression.h"

#include "core/Errors.h"
#include "core/Format.h"
#include "core/Routines.h"
#include "core/TDataSet.h"

#include <QDateTime>

namespace {

QDateTime ToDateTime(const QVariant& v) {
    // A date becomes the start of its day, so date-time formats apply to both types.
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

// What a template's expression sees: the scope's data sets, variables and page numbers, and
// the report functions.
class ReportNames : public TExpressionNames {
public:
    explicit ReportNames(const TReportScope& scope) : m_scope(scope) {}

    std::optional<TExpressionValue> Name(const QString& name) const override {
        // The report's own variables first; the names they do not cover are the engine's.
        if (auto v = m_scope.Variable(name)) return TExpressionValue{*v};
        const QString n = name.toLower();
        // Names compare without regard to case, and the '#' forms are accepted beside the plain
        // ones.
        if (n == "page" || n == "page#") return TExpressionValue{m_scope.Page};
        if (n == "totalpages" || n == "totalpages#") return TExpressionValue{m_scope.TotalPages};
        if (n == "line" || n == "line#") return TExpressionValue{m_scope.Line};
        if (n == "date") return TExpressionValue{QDate::currentDate()};
        if (n == "time") return TExpressionValue{QTime::currentTime().toString("hh:mm:ss")};
        if (n == "now") return TExpressionValue{QDateTime::currentDateTime()};
        return std::nullopt;
    }

    std::optional<TExpressionValue> Field(const QString& setName, const QString& field) const override {
        // A set named u, in any case, is read as the variables only when the scope has no data set
        // of that name. An unknown variable yields the field name itself as text.
        if (setName.compare("u", Qt::CaseInsensitive) == 0 && !m_scope.FindDataSet(setName)) {
            // The variables' data set: a name it does not know prints as itself.
            return TExpressionValue{m_scope.Variable(field).value_or(field)};
        }
        TDataSet* ds = m_scope.FindDataSet(setName);
        if (!ds) RefuseExpression(QStringLiteral("数据集 %1 不存在").arg(setName));
        TField* f = ds->FindField(field);
        if (!f) RefuseExpression(QStringLiteral("数据集 %1 没有字段 %2").arg(setName, field));
        // The data set is recorded only while Sum is probing, which lets Sum learn which set its
        // argument reads.
        if (m_usedSets) m_usedSets->append(ds);
        const int row = m_scope.CurrentRow(ds);
        // A row outside the set, as with an empty set, gives a null value. That value still
        // carries the field, so the field's display rules still apply.
        if (row < 0 || row >= ds->RecordCount()) return TExpressionValue{QVariant(), f};
        return TExpressionValue{ds->CellValue(row, f->Index()), f};
    }

    std::optional<TExpressionValue> Call(const QString& name, const QList<TExpressionArgument>& a) const override {
        const QString n = name.toLower();
        // Throws through RefuseExpression when the number of arguments differs from count.
        auto need = [&](int count) {
            if (a.size() != count) RefuseExpression(QStringLiteral("%1 需要 %2 个参数").arg(name).arg(count));
        };
        if (n == "sum") {
            need(1);
            return TExpressionValue{Sum(a[0])};
        }
        if (n == "formatfloat") {
            need(2);
            return TExpressionValue{FormatFloat(a[0]().Value.toString(), a[1]().Value.toDouble())};
        }
        if (n == "formatdatetime") {
            need(2);
            const QVariant format = a[0]().Value, value = a[1]().Value;
            // A null value prints as empty text rather than as a formatted date.
            return TExpressionValue{value.isNull() ? QString() : FormatDateTime(format.toString(), ToDateTime(value))};
        }
        if (n == "moneyincapitals") {
            need(1);
            return TExpressionValue{MoneyInCapitals(a[0]().Value.toDouble())};
        }
        if (n == "show1") {
            need(2);
            return TExpressionValue{m_scope.Show1(a[0]().Value.toString(), a[1]().Value.toInt())};
        }
        return std::nullopt;
    }

    bool DivisionByZeroIsZero() const override { return true; } // a report shows 0, not a failure

private:
    // SUM(expr): evaluates the argument once to find the data sets it reads, then adds its value
    // over the range the scope gives for the first of them.
    double Sum(const TExpressionArgument& argument) const {
        QList<TDataSet*> used;
        QList<TDataSet*>* outer = m_usedSets;
        // The probe's data sets are collected in a list of their own. The outer list is kept, so a
        // SUM nested in another restores it afterwards.
        m_usedSets = &used;
        argument();
        m_usedSets = nullptr;
        // m_usedSets is restored before refusing, because RefuseExpression throws.
        if (used.isEmpty()) {
            m_usedSets = outer;
            RefuseExpression(QStringLiteral("SUM 需要数据字段"));
        }
        TDataSet* ds = used.first();
        // The range is inclusive. An empty one such as {0, -1} runs no rows and returns 0.
        const auto [first, last] = m_scope.SumRange(ds);
        // Each row is forced through RowOverride. Any earlier override is put back afterwards, so
        // an enclosing SUM over the same set keeps its own row.
        auto& overrides = const_cast<TReportScope&>(m_scope).RowOverride;
        const bool had = overrides.contains(ds);
        const int saved = overrides.value(ds);
        double total = 0;
        for (int row = first; row <= last; ++row) {
            overrides[ds] = row;
            total += argument().Value.toDouble();
        }
        if (had) overrides[ds] = saved;
        else overrides.remove(ds);
        m_usedSets = outer;
        // The sets read here are passed on to an enclosing SUM so it can find its own range.
        if (outer) outer->append(used);
        return total;
    }

    const TReportScope& m_scope;
    mutable QList<TDataSet*>* m_usedSets = nullptr;
};

// The end of the bracketed expression starting at open (the '['), or -1.
int ClosingBracket(const QString& text, int open) {
    QChar quote;
    // depth counts from the '[' at open itself. Brackets inside single or double quotes are
    // ignored: in [f(']')] the quoted ']' is skipped, and the final ']' brings depth back to 0.
    int depth = 0;
    for (int i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        if (!quote.isNull()) {
            if (c == quote) quote = QChar();
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '[') {
            ++depth;
        } else if (c == ']' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

}  // namespace

TReportValue EvaluateExpression(const QString& expression, const TReportScope& scope) {
    return EvaluateExpression(expression, ReportNames(scope));
}

QString FormatReportValue(const TReportValue& value, const QString& format) { return FormatExpressionValue(value, format); }

QString ExpandReportText(const QString& text, const QString& format, const TReportScope& scope, QVariant* single) {
    // *single is cleared first, so the caller gets a null value unless the text is exactly one
    // expression.
    if (single) *single = QVariant();
    if (!text.contains('[')) return text;
    QString out;
    int pos = 0;
    int count = 0;
    QVariant last;
    while (pos < text.size()) {
        const int open = text.indexOf('[', pos);
        const int close = open < 0 ? -1 : ClosingBracket(text, open);
        // An unmatched '[' and everything after it are copied as they stand.
        if (close < 0) {
            out += text.mid(pos);
            break;
        }
        out += text.mid(pos, open - pos);
        const TReportValue v = EvaluateExpression(text.mid(open + 1, close - open - 1), scope);
        out += FormatReportValue(v, format);
        last = v.Value;
        ++count;
        pos = close + 1;
    }
    // The last test rejects texts such as "[a] b]": they hold one expression and start and end
    // with brackets, but the first bracket closes before the end.
    if (single && count == 1 && text.startsWith('[') && text.endsWith(']') && ClosingBracket(text, 0) == text.size() - 1)
        *single = last;
    return out;
}

QStringList ExpressionsOf(const QString& text) {
    QStringList out;
    int pos = 0;
    // Unlike ExpandReportText, this only collects expressions without evaluating them; an
    // unmatched '[' ends the search.
    while ((pos = text.indexOf('[', pos)) >= 0) {
        const int close = ClosingBracket(text, pos);
        if (close < 0) break;
        out << text.mid(pos + 1, close - pos - 1);
        pos = close + 1;
    }
    return out;
}
