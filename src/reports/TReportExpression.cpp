#include "TReportExpression.h"

#include "core/Errors.h"
#include "core/Format.h"
#include "core/Routines.h"
#include "core/TDataSet.h"

#include <QDateTime>

namespace {

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}
bool IsDate(const QVariant& v) {
    return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
}
QDateTime ToDateTime(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}
QString PlainText(const QVariant& v) {
    if (v.isNull()) return {};
    if (IsDate(v)) {
        const QDateTime dt = ToDateTime(v);
        return FormatDateTime(dt.time() == QTime(0, 0) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss", dt);
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return FormatFloat(QString(), v.toDouble());
    return v.toString();
}

// A recursive-descent reader that evaluates as it reads. SUM re-reads its argument text once
// per row of its range.
class Parser {
public:
    Parser(const QString& text, const TReportScope& scope) : m_s(text), m_scope(scope) {}

    TReportValue Run() {
        TReportValue v = Comparison();
        Space();
        if (m_p < m_s.size()) Fail(QStringLiteral("多余的字符"));
        return v;
    }

private:
    [[noreturn]] void Fail(const QString& why) const {
        throw Exception(QStringLiteral("表达式错误: [%1] %2").arg(m_s, why));
    }
    void Space() {
        while (m_p < m_s.size() && m_s[m_p].isSpace()) ++m_p;
    }
    bool Eat(const QString& token) {
        Space();
        if (m_s.mid(m_p, token.size()) == token) {
            m_p += token.size();
            return true;
        }
        return false;
    }
    void Expect(QChar c) {
        if (!Eat(QString(c))) Fail(QStringLiteral("缺少 '%1'").arg(c));
    }

    TReportValue Comparison() {
        TReportValue a = Additive();
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"}) {
            if (!Eat(op)) continue;
            const TReportValue b = Additive();
            int c;
            if (IsNumber(a.Value) && IsNumber(b.Value)) {
                const double x = a.Value.toDouble(), y = b.Value.toDouble();
                c = x < y ? -1 : x > y ? 1 : 0;
            } else if (IsDate(a.Value) && IsDate(b.Value)) {
                const QDateTime x = ToDateTime(a.Value), y = ToDateTime(b.Value);
                c = x < y ? -1 : x > y ? 1 : 0;
            } else {
                c = QString::compare(PlainText(a.Value), PlainText(b.Value));
            }
            const QString o = op;
            const bool r = o == "<>" ? c != 0 : o == "<=" ? c <= 0 : o == ">=" ? c >= 0 : o == "=" ? c == 0
                                     : o == "<" ? c < 0 : c > 0;
            return {QVariant(r)};
        }
        return a;
    }

    TReportValue Additive() {
        TReportValue a = Multiplicative();
        for (;;) {
            if (Eat("+")) {
                const TReportValue b = Multiplicative();
                if (IsNumber(a.Value) && IsNumber(b.Value)) a = {a.Value.toDouble() + b.Value.toDouble()};
                else a = {FormatReportValue(a, {}) + FormatReportValue(b, {})};
            } else if (Eat("-")) {
                const TReportValue b = Multiplicative();
                a = {a.Value.toDouble() - b.Value.toDouble()};
            } else {
                return a;
            }
        }
    }

    TReportValue Multiplicative() {
        TReportValue a = Unary();
        for (;;) {
            if (Eat("*")) {
                a = {a.Value.toDouble() * Unary().Value.toDouble()};
            } else if (Eat("/")) {
                const double d = Unary().Value.toDouble();
                a = {d == 0 ? 0.0 : a.Value.toDouble() / d};   // a report shows 0, not a failure
            } else {
                return a;
            }
        }
    }

    TReportValue Unary() {
        if (Eat("-")) return {-Unary().Value.toDouble()};
        return Primary();
    }

    QString QuotedText(QChar quote) {
        QString out;
        while (m_p < m_s.size()) {
            const QChar c = m_s[m_p++];
            if (c == quote) {
                if (m_p < m_s.size() && m_s[m_p] == quote) {
                    out += quote;
                    ++m_p;
                    continue;
                }
                return out;
            }
            out += c;
        }
        Fail(QStringLiteral("引号不配对"));
    }

    QString Identifier() {
        Space();
        const int start = m_p;
        while (m_p < m_s.size() && (m_s[m_p].isLetterOrNumber() || m_s[m_p] == '_' || m_s[m_p] == '#')) ++m_p;
        return m_s.mid(start, m_p - start);
    }

    QList<TReportValue> Arguments() {
        QList<TReportValue> args;
        if (Eat(")")) return args;
        do args << Comparison();
        while (Eat(","));
        Expect(')');
        return args;
    }

    TReportValue Primary() {
        Space();
        if (m_p >= m_s.size()) Fail(QStringLiteral("表达式不完整"));
        const QChar c = m_s[m_p];
        if (c == '(') {
            ++m_p;
            TReportValue v = Comparison();
            Expect(')');
            return {v.Value};
        }
        if (c == '\'') {
            ++m_p;
            return {QuotedText('\'')};
        }
        if (c.isDigit() || c == '.') {
            const int start = m_p;
            while (m_p < m_s.size() && (m_s[m_p].isDigit() || m_s[m_p] == '.')) ++m_p;
            bool ok = false;
            const double d = m_s.mid(start, m_p - start).toDouble(&ok);
            if (!ok) Fail(QStringLiteral("数字错误"));
            return {d};
        }
        const QString name = Identifier();
        if (name.isEmpty()) Fail(QStringLiteral("无法识别 '%1'").arg(c));
        if (Eat(".")) return FieldOf(name);
        if (Eat("(")) return Call(name);
        return Name(name);
    }

    TReportValue FieldOf(const QString& setName) {
        Space();
        QString field;
        if (m_p < m_s.size() && m_s[m_p] == '"') {
            ++m_p;
            field = QuotedText('"');
        } else {
            field = Identifier();
        }
        if (setName.compare("u", Qt::CaseInsensitive) == 0 && !m_scope.FindDataSet(setName)) {
            // The variables' data set: a name it does not know prints as itself.
            return {m_scope.Variable(field).value_or(field)};
        }
        TDataSet* ds = m_scope.FindDataSet(setName);
        if (!ds) Fail(QStringLiteral("数据集 %1 不存在").arg(setName));
        TField* f = ds->FindField(field);
        if (!f) Fail(QStringLiteral("数据集 %1 没有字段 %2").arg(setName, field));
        if (m_usedSets) m_usedSets->append(ds);
        const int row = m_scope.CurrentRow(ds);
        if (row < 0 || row >= ds->RecordCount()) return {QVariant(), f};
        return {ds->CellValue(row, f->Index()), f};
    }

    TReportValue Name(const QString& name) {
        // The report's own variables first; the names they do not cover are the engine's.
        if (auto v = m_scope.Variable(name)) return {*v};
        const QString n = name.toLower();
        if (n == "page" || n == "page#") return {m_scope.Page};
        if (n == "totalpages" || n == "totalpages#") return {m_scope.TotalPages};
        if (n == "line" || n == "line#") return {m_scope.Line};
        if (n == "date") return {QDate::currentDate()};
        if (n == "time") return {QTime::currentTime().toString("hh:mm:ss")};
        if (n == "now") return {QDateTime::currentDateTime()};
        Fail(QStringLiteral("未知的变量 %1").arg(name));
    }

    TReportValue Call(const QString& name) {
        const QString n = name.toLower();
        if (n == "sum") return Sum();
        const QList<TReportValue> a = Arguments();
        auto need = [&](int count) {
            if (a.size() != count) Fail(QStringLiteral("%1 需要 %2 个参数").arg(name).arg(count));
        };
        if (n == "formatfloat") {
            need(2);
            return {FormatFloat(a[0].Value.toString(), a[1].Value.toDouble())};
        }
        if (n == "formatdatetime") {
            need(2);
            return {a[1].Value.isNull() ? QString() : FormatDateTime(a[0].Value.toString(), ToDateTime(a[1].Value))};
        }
        if (n == "moneyincapitals") {
            need(1);
            return {MoneyInCapitals(a[0].Value.toDouble())};
        }
        if (n == "show1") {
            need(2);
            return {m_scope.Show1(a[0].Value.toString(), a[1].Value.toInt())};
        }
        if (n == "iif") {
            need(3);
            return a[0].Value.toBool() ? a[1] : a[2];
        }
        Fail(QStringLiteral("未知的函数 %1").arg(name));
    }

    // SUM(expr): reads the argument once to find its end and the data sets it reads, then adds
    // its value over the range the scope gives for the first of them.
    TReportValue Sum() {
        const int start = m_p;
        QList<TDataSet*> used;
        QList<TDataSet*>* outer = m_usedSets;
        m_usedSets = &used;
        Comparison();
        m_usedSets = outer;
        const QString argument = m_s.mid(start, m_p - start);
        Expect(')');
        if (used.isEmpty()) Fail(QStringLiteral("SUM 需要数据字段"));
        TDataSet* ds = used.first();
        const auto [first, last] = m_scope.SumRange(ds);
        auto& overrides = const_cast<TReportScope&>(m_scope).RowOverride;
        const bool had = overrides.contains(ds);
        const int saved = overrides.value(ds);
        double total = 0;
        for (int row = first; row <= last; ++row) {
            overrides[ds] = row;
            total += Parser(argument, m_scope).Run().Value.toDouble();
        }
        if (had) overrides[ds] = saved;
        else overrides.remove(ds);
        if (outer) outer->append(used);
        return {total};
    }

    QString m_s;
    int m_p = 0;
    const TReportScope& m_scope;
    QList<TDataSet*>* m_usedSets = nullptr;
};

// The end of the bracketed expression starting at open (the '['), or -1.
int ClosingBracket(const QString& text, int open) {
    QChar quote;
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
    return Parser(expression, scope).Run();
}

QString FormatReportValue(const TReportValue& value, const QString& format) {
    const QVariant& v = value.Value;
    if (v.isNull()) return {};
    if (!format.isEmpty()) {
        if (IsDate(v)) return FormatDateTime(format, ToDateTime(v));
        if (IsNumber(v)) return FormatFloat(format, v.toDouble());
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok) return FormatFloat(format, d);
    }
    if (value.Field) return value.Field->FormatValue(v);
    return PlainText(v);
}

QString ExpandReportText(const QString& text, const QString& format, const TReportScope& scope, QVariant* single) {
    if (single) *single = QVariant();
    if (!text.contains('[')) return text;
    QString out;
    int pos = 0;
    int count = 0;
    QVariant last;
    while (pos < text.size()) {
        const int open = text.indexOf('[', pos);
        const int close = open < 0 ? -1 : ClosingBracket(text, open);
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
    if (single && count == 1 && text.startsWith('[') && text.endsWith(']') && ClosingBracket(text, 0) == text.size() - 1)
        *single = last;
    return out;
}

QStringList ExpressionsOf(const QString& text) {
    QStringList out;
    int pos = 0;
    while ((pos = text.indexOf('[', pos)) >= 0) {
        const int close = ClosingBracket(text, pos);
        if (close < 0) break;
        out << text.mid(pos + 1, close - pos - 1);
        pos = close + 1;
    }
    return out;
}
