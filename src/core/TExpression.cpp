/*
 * Evaluates a small expression language in two stages. Parser reads the whole text by recursive
 * descent into an immutable Node tree, and Evaluator then walks that tree. For names, set.field
 * references and functions, Evaluator asks the caller's TExpressionNames first and falls back to
 * the built-ins iif, abs, round, min and max. Any refusal from either stage, including one raised
 * through RefuseExpression by the caller's hooks, is caught once in EvaluateExpression and
 * rethrown as an Exception naming the expression and the reason.
 */
#include "TExpression.h"

#include "Errors.h"
#include "Format.h"
#include "TField.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Internal error carrying only the reason; EvaluateExpression catches it and adds the expression
// text.
struct Refusal {
    QString why;
};

// A QDate becomes midnight of that day, so dates and date-times can be compared with each other.
QDateTime ToDateTime(const QVariant& v) {
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

// A null value gives empty text. A date-time at exactly midnight prints as the date alone, and
// floating-point values go through FormatFloat with an empty format.
QString PlainText(const QVariant& v) {
    if (v.isNull()) return {};
    if (IsDateValue(v)) {
        const QDateTime dt = ToDateTime(v);
        return FormatDateTime(dt.time() == QTime(0, 0) ? "yyyy-mm-dd" : "yyyy-mm-dd hh:nn:ss", dt);
    }
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) return FormatFloat(QString(), v.toDouble());
    return v.toString();
}

// The expression read into a tree first, so that a conditional evaluates only the branch it
// takes and a caller's function (a report's SUM) can evaluate an argument once per row.
struct Node {
    enum Kind { Literal, Name, Field, Call, Negate, Binary, Case } kind;
    QVariant value;     // Literal
    QString name;       // Name, Call, Binary operator; Field: the set
    QString field;      // Field
    // A Case node holds when/then pairs and then, if hasElse is set, a final else. For example,
    // "case when a then 1 when b then 2 else 3 end" gives five kids.
    QList<std::shared_ptr<const Node>> kids; // Call: arguments; Binary: a, b; Case: when, then..., else
    bool hasElse = false;
};
using NodePtr = std::shared_ptr<const Node>;

// Precedence runs from Comparison through Additive, Multiplicative and Unary to Primary, each
// level calling the next one down. m_p is the read position in m_s.
class Parser {
public:
    explicit Parser(const QString& text) : m_s(text) {}

    // The whole text must be consumed, so "1 2" fails and quotes the leftover "2".
    NodePtr Run() {
        NodePtr n = Comparison();
        Space();
        if (m_p < m_s.size()) Fail(QStringLiteral("无法识别 \"%1\"").arg(m_s.mid(m_p)));
        return n;
    }

private:
    [[noreturn]] static void Fail(const QString& why) { throw Refusal{why}; }
    void Space() {
        while (m_p < m_s.size() && m_s[m_p].isSpace()) ++m_p;
    }
    // Matches the literal characters after skipping spaces, without checking for a word boundary.
    bool Eat(const QString& token) {
        Space();
        if (m_s.mid(m_p, token.size()) == token) {
            m_p += token.size();
            return true;
        }
        return false;
    }
    // Reports the unread text when some remains; otherwise it reports the missing character.
    void Expect(QChar c) {
        if (Eat(QString(c))) return;
        if (m_p < m_s.size()) Fail(QStringLiteral("无法识别 \"%1\"").arg(m_s.mid(m_p)));
        Fail(QStringLiteral("缺少 '%1'").arg(c));
    }
    // May return an empty string when no identifier character follows.
    QString Identifier() {
        Space();
        const int start = m_p;
        while (m_p < m_s.size() && (m_s[m_p].isLetterOrNumber() || m_s[m_p] == '_' || m_s[m_p] == '#')) ++m_p;
        return m_s.mid(start, m_p - start);
    }
    // Reads a whole identifier, so "whenever" does not match "when". On a mismatch the position is
    // restored so the text can be read again.
    bool EatKeyword(const char* word) {
        const int start = m_p;
        if (Identifier().compare(QLatin1String(word), Qt::CaseInsensitive) == 0) return true;
        m_p = start;
        return false;
    }
    void ExpectKeyword(const char* word) {
        if (!EatKeyword(word)) Fail(QStringLiteral("缺少 %1").arg(QLatin1String(word)));
    }
    static NodePtr Make(Node node) { return std::make_shared<const Node>(std::move(node)); }

    // Two-character operators are tried before their one-character prefixes, so "<=" is not read
    // as "<" followed by "=". Only one comparison is read at this level, so "a<b<c" leaves "<c"
    // behind and Run fails unless parentheses are used.
    NodePtr Comparison() {
        NodePtr a = Additive();
        for (const char* op : {"<>", "<=", ">=", "=", "<", ">"})
            if (Eat(op)) return Make({.kind = Node::Binary, .name = op, .kids = {a, Additive()}});
        return a;
    }
    // The loop makes the operators left-associative: "8-3-2" builds ((8-3)-2), which is 3.
    NodePtr Additive() {
        NodePtr a = Multiplicative();
        for (;;) {
            if (Eat("+")) a = Make({.kind = Node::Binary, .name = "+", .kids = {a, Multiplicative()}});
            else if (Eat("-")) a = Make({.kind = Node::Binary, .name = "-", .kids = {a, Multiplicative()}});
            else return a;
        }
    }
    NodePtr Multiplicative() {
        NodePtr a = Unary();
        for (;;) {
            if (Eat("*")) a = Make({.kind = Node::Binary, .name = "*", .kids = {a, Unary()}});
            else if (Eat("/")) a = Make({.kind = Node::Binary, .name = "/", .kids = {a, Unary()}});
            else return a;
        }
    }
    // Recursion lets "--2" give 2. Negation binds tighter than * and /, so "-2*3" is (-2)*3.
    NodePtr Unary() {
        if (Eat("-")) return Make({.kind = Node::Negate, .kids = {Unary()}});
        return Primary();
    }
    // The opening quote has already been consumed. A doubled quote stands for one, so 'it''s'
    // reads as it's, and reaching the end of the text without a closing quote fails.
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
    // "f()" gives no arguments; otherwise the arguments are comma-separated comparisons followed
    // by a required ')'.
    QList<NodePtr> Arguments() {
        QList<NodePtr> args;
        if (Eat(")")) return args;
        do args << Comparison();
        while (Eat(","));
        Expect(')');
        return args;
    }
    // Called after "case" has been read. At least one when/then pair is required, the else part is
    // optional, and "end" must close the expression.
    NodePtr CaseWhen() {
        Node n{.kind = Node::Case};
        ExpectKeyword("when");
        do {
            n.kids << Comparison();
            ExpectKeyword("then");
            n.kids << Comparison();
        } while (EatKeyword("when"));
        if (EatKeyword("else")) {
            n.kids << Comparison();
            n.hasElse = true;
        }
        ExpectKeyword("end");
        return Make(std::move(n));
    }
    NodePtr Primary() {
        Space();
        if (m_p >= m_s.size()) Fail(QStringLiteral("表达式不完整"));
        const QChar c = m_s[m_p];
        if (c == '(') {
            ++m_p;
            NodePtr n = Comparison();
            Expect(')');
            return n;
        }
        if (c == '\'') {
            ++m_p;
            return Make({.kind = Node::Literal, .value = QuotedText('\'')});
        }
        // Digits and dots are collected greedily and converted as a whole, so "1.2.3" fails. There
        // is no exponent, and a sign comes only through Unary.
        if (c.isDigit() || c == '.') {
            const int start = m_p;
            while (m_p < m_s.size() && (m_s[m_p].isDigit() || m_s[m_p] == '.')) ++m_p;
            bool ok = false;
            const double d = m_s.mid(start, m_p - start).toDouble(&ok);
            if (!ok) Fail(QStringLiteral("数字错误 %1").arg(m_s.mid(start, m_p - start)));
            return Make({.kind = Node::Literal, .value = d});
        }
        const QString name = Identifier();
        if (name.isEmpty()) Fail(QStringLiteral("无法识别 '%1'").arg(c));
        // A name followed by '.' is a set.field reference. The field may be double-quoted so that
        // it can hold characters an identifier cannot.
        if (Eat(".")) {
            Space();
            QString field;
            if (m_p < m_s.size() && m_s[m_p] == '"') {
                ++m_p;
                field = QuotedText('"');
            } else {
                field = Identifier();
            }
            return Make({.kind = Node::Field, .name = name, .field = field});
        }
        if (Eat("(")) return Make({.kind = Node::Call, .name = name, .kids = Arguments()});
        if (name.compare(QLatin1String("case"), Qt::CaseInsensitive) == 0) return CaseWhen();
        return Make({.kind = Node::Name, .name = name});
    }

    QString m_s;
    int m_p = 0;
};

class Evaluator {
public:
    explicit Evaluator(const TExpressionNames& names) : m_names(names) {}

    // Evaluates only the nodes actually reached, so an untaken Case branch is never looked up or
    // computed.
    TExpressionValue Run(const NodePtr& n) const {
        switch (n->kind) {
        case Node::Literal:
            // A text literal is refused unless the names object allows text.
            if (n->value.typeId() == QMetaType::QString && !m_names.AllowsText())
                throw Refusal{QStringLiteral("无法识别 '%1'").arg(n->value.toString())};
            return {n->value};
        case Node::Name:
            if (auto v = m_names.Name(n->name)) return *v;
            throw Refusal{QStringLiteral("未知的变量 %1").arg(n->name)};
        case Node::Field:
            if (auto v = m_names.Field(n->name, n->field)) return *v;
            throw Refusal{QStringLiteral("无法识别 %1.%2").arg(n->name, n->field)};
        case Node::Call:
            return Call(*n);
        case Node::Negate:
            return {-Run(n->kids[0]).Value.toDouble()};
        case Node::Binary:
            return Binary(n->name, Run(n->kids[0]), Run(n->kids[1]));
        case Node::Case:
            // The conditions are tested in order and only the first true condition's branch is
            // evaluated. With no match and no else, the result is an empty value.
            for (int i = 0; i + 1 < n->kids.size(); i += 2)
                if (Run(n->kids[i]).Value.toBool()) return Run(n->kids[i + 1]);
            return n->hasElse ? Run(n->kids.last()) : TExpressionValue{};
        }
        return {};
    }

private:
    // "+" adds when both operands are numbers and otherwise joins their formatted text. "-", "*"
    // and "/" always convert both operands to double.
    TExpressionValue Binary(const QString& op, const TExpressionValue& a, const TExpressionValue& b) const {
        const bool numbers = IsNumberValue(a.Value) && IsNumberValue(b.Value);
        if (op == "+") {
            if (numbers) return {a.Value.toDouble() + b.Value.toDouble()};
            return {FormatExpressionValue(a, {}) + FormatExpressionValue(b, {})};
        }
        if (op == "-") return {a.Value.toDouble() - b.Value.toDouble()};
        if (op == "*") return {a.Value.toDouble() * b.Value.toDouble()};
        if (op == "/") {
            const double d = b.Value.toDouble();
            if (d != 0) return {a.Value.toDouble() / d};
            // A zero divisor gives 0 when the names object asks for that; otherwise evaluation is
            // refused.
            if (m_names.DivisionByZeroIsZero()) return {0.0};
            throw Refusal{QStringLiteral("除数为零")};
        }
        // Numbers compare numerically and two dates compare as date-times. Any other pair compares
        // the plain text case-sensitively, so a number compared with text is compared as text.
        int c;
        if (numbers) {
            const double x = a.Value.toDouble(), y = b.Value.toDouble();
            c = x < y ? -1 : x > y ? 1 : 0;
        } else if (IsDateValue(a.Value) && IsDateValue(b.Value)) {
            const QDateTime x = ToDateTime(a.Value), y = ToDateTime(b.Value);
            c = x < y ? -1 : x > y ? 1 : 0;
        } else {
            c = QString::compare(PlainText(a.Value), PlainText(b.Value));
        }
        const bool r = op == "<>" ? c != 0 : op == "<=" ? c <= 0 : op == ">=" ? c >= 0 : op == "=" ? c == 0
                     : op == "<" ? c < 0 : c > 0;
        // The result is a Bool, which IsNumberValue counts as a number, so "(a>b)+1" gives 2 when
        // a is greater than b.
        return {QVariant(r)};
    }

    // Each argument is wrapped as a thunk, so a function evaluates an argument only when it calls
    // it, and may call it again, for example once per row. The caller's Call is asked first, so it
    // can take over a built-in name. Built-in names match regardless of case.
    TExpressionValue Call(const Node& n) const {
        QList<TExpressionArgument> args;
        for (const NodePtr& kid : n.kids) args << [this, kid] { return Run(kid); };
        if (auto v = m_names.Call(n.name, args)) return *v;
        const QString f = n.name.toLower();
        auto need = [&](int least, int most) {
            if (args.size() < least || args.size() > most)
                throw Refusal{least == most ? QStringLiteral("%1 需要 %2 个参数").arg(n.name).arg(least)
                                            : QStringLiteral("%1 需要 %2 到 %3 个参数").arg(n.name).arg(least).arg(most)};
        };
        // Only the chosen branch is evaluated.
        if (f == "iif") {
            need(3, 3);
            return args[0]().Value.toBool() ? args[1]() : args[2]();
        }
        if (f == "abs") {
            need(1, 1);
            return {std::abs(args[0]().Value.toDouble())};
        }
        if (f == "round") {
            need(1, 2);
            // The digit count defaults to 0 when the second argument is missing.
            return {RoundFloat(args[0]().Value.toDouble(), args.size() > 1 ? args[1]().Value.toInt() : 0)};
        }
        if (f == "min" || f == "max") {
            // Accepts from 1 to 1000 arguments and evaluates each one once.
            need(1, 1000);
            double r = args[0]().Value.toDouble();
            for (int i = 1; i < args.size(); ++i) {
                const double x = args[i]().Value.toDouble();
                r = f == "min" ? std::min(r, x) : std::max(r, x);
            }
            return {r};
        }
        throw Refusal{QStringLiteral("未知的函数 %1").arg(n.name)};
    }

    const TExpressionNames& m_names;
};

} // namespace

// The default hooks answer nothing, so a names object that overrides none of them leaves only
// literals and the built-in functions usable.
std::optional<TExpressionValue> TExpressionNames::Name(const QString&) const { return std::nullopt; }
std::optional<TExpressionValue> TExpressionNames::Field(const QString&, const QString&) const { return std::nullopt; }
std::optional<TExpressionValue> TExpressionNames::Call(const QString&, const QList<TExpressionArgument>&) const {
    return std::nullopt;
}

// The whole text is parsed before any evaluation starts, so a syntax error is reported without
// anything being looked up. Exceptions other than Refusal pass through unchanged.
TExpressionValue EvaluateExpression(const QString& expression, const TExpressionNames& names) {
    try {
        return Evaluator(names).Run(Parser(expression).Run());
    } catch (const Refusal& r) {
        throw Exception(QStringLiteral("表达式错误: [%1] %2").arg(expression, r.why));
    }
}

// When called from a names hook during EvaluateExpression, the reason ends up in that call's error
// message.
void RefuseExpression(const QString& why) { throw Refusal{why}; }

bool IsNumberValue(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool IsDateValue(const QVariant& v) { return v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime; }

// With a format, dates go through FormatDateTime, and both numbers and text that reads as a number
// go through FormatFloat. Without a format, or for other text, the value's field formats it when
// one is set; otherwise the plain text is used.
QString FormatExpressionValue(const TExpressionValue& value, const QString& format) {
    const QVariant& v = value.Value;
    if (v.isNull()) return {};
    if (!format.isEmpty()) {
        if (IsDateValue(v)) return FormatDateTime(format, ToDateTime(v));
        if (IsNumberValue(v)) return FormatFloat(format, v.toDouble());
        bool ok = false;
        const double d = v.toString().toDouble(&ok);
        if (ok) return FormatFloat(format, d);
    }
    if (value.Field) return value.Field->FormatValue(v);
    return PlainText(v);
}
