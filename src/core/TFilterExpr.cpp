/*
 * Parses a record filter once and then tests records against it. Tokenize splits the text, and
 * Parser builds a Node tree by recursive descent, where or binds loosest, then and, then not, then
 * a single comparison, like or is null. Field names are resolved to column indexes at parse time,
 * so the tree holds no names. Matches takes a callback that returns the value of a column index
 * for the record under test, and evaluates with three-valued logic. Every error throws
 * EDatabaseError quoting the filter.
 */
#include "TFilterExpr.h"

#include "Errors.h"
#include "TDataSet.h"
#include "TDatabase.h"

#include <QRegularExpression>
#include <vector>

// One struct serves every kind, and kind decides which members count. Compare uses op. Like and
// IsNull use negate. Field uses field, and Literal uses literal, which is null for null. And, Or,
// Like and Compare have two children; Not and IsNull have one.
struct TFilterExpr::Node {
    enum Kind { And, Or, Not, Compare, Like, IsNull, Field, Literal } kind = Literal;
    QString op;
    bool negate = false;
    int field = -1;
    QVariant literal;
    QRegularExpression pattern; // compiled like-pattern when the right side is a literal
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Node = TFilterExpr::Node;

// text holds a string's contents without quotes, a name without brackets, a number's digits or an
// operator.
struct Token {
    enum Type { Ident, Number, String, Op, LParen, RParen, End } type = End;
    QString text;
};

std::vector<Token> Tokenize(const QString& s) {
    std::vector<Token> out;
    for (qsizetype i = 0; i < s.size();) {
        const QChar c = s.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'(' || c == u')') {
            out.push_back({c == u'(' ? Token::LParen : Token::RParen, c});
            ++i;
        } else if (c == u'\'') {
            QString text;
            ++i;
            while (i < s.size()) {
                if (s.at(i) == u'\'') {
                    // A doubled quote inside a string is one quote: 'O''Brien' reads O'Brien.
                    if (i + 1 < s.size() && s.at(i + 1) == u'\'') {
                        text += u'\'';
                        i += 2;
                        continue;
                    }
                    break;
                }
                text += s.at(i++);
            }
            // The loop ran off the end without a closing quote.
            if (i >= s.size()) throw EDatabaseError(QStringLiteral("过滤条件中的引号不配对: %1").arg(s));
            ++i;
            out.push_back({Token::String, text});
        } else if (c == u'[') {
            const qsizetype end = s.indexOf(u']', i);
            if (end < 0) throw EDatabaseError(QStringLiteral("过滤条件中的方括号不配对: %1").arg(s));
            // Bracketed names may hold spaces or operator characters; the first ']' ends the name.
            out.push_back({Token::Ident, s.mid(i + 1, end - i - 1)});
            i = end + 1;
        } else if (c.isDigit() || (c == u'-' && i + 1 < s.size() && s.at(i + 1).isDigit() &&
                                   (out.empty() || out.back().type == Token::Op || out.back().type == Token::LParen))) {
            qsizetype j = i + 1;
            while (j < s.size() && (s.at(j).isDigit() || s.at(j) == u'.')) ++j;
            out.push_back({Token::Number, s.mid(i, j - i)});
            i = j;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i + 1;
            while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == u'_' || s.at(j) == u'.')) ++j;
            out.push_back({Token::Ident, s.mid(i, j - i)});
            i = j;
        } else {
            // Two-character operators come before their one-character prefixes, so "<=" is not
            // read as "<" followed by "=".
            static const QStringList ops = {QStringLiteral("<>"), QStringLiteral("!="), QStringLiteral("<="),
                                            QStringLiteral(">="), QStringLiteral("="),  QStringLiteral("<"),
                                            QStringLiteral(">")};
            bool matched = false;
            for (const QString& op : ops) {
                if (s.mid(i, op.size()) == op) {
                    // "!=" is stored as "<>", so Test knows one spelling of inequality.
                    out.push_back({Token::Op, op == QLatin1String("!=") ? QStringLiteral("<>") : op});
                    i += op.size();
                    matched = true;
                    break;
                }
            }
            if (!matched) throw EDatabaseError(QStringLiteral("过滤条件无法识别: %1").arg(s));
        }
    }
    out.push_back({Token::End, {}});
    return out;
}

// Translates a like pattern to an anchored regular expression. % and * match any run, _ and ?
// match one character, and a backslash makes the next character literal. Everything else is
// escaped, so regex metacharacters match themselves. Matching ignores case and lets dots cross
// newlines, so 'A\_%' matches any text starting with "a_".
QRegularExpression LikePattern(const QString& like) {
    QString rx = QStringLiteral("^");
    for (qsizetype i = 0; i < like.size(); ++i) {
        const QChar c = like.at(i);
        if (c == u'\\' && i + 1 < like.size()) rx += QRegularExpression::escape(QString(like.at(++i)));
        else if (c == u'%' || c == u'*') rx += QStringLiteral(".*");
        else if (c == u'_' || c == u'?') rx += u'.';
        else rx += QRegularExpression::escape(QString(c));
    }
    rx += u'$';
    return QRegularExpression(rx, QRegularExpression::CaseInsensitiveOption |
                                      QRegularExpression::DotMatchesEverythingOption);
}

class Parser {
public:
    Parser(const QString& text, const TDataSet& ds) : m_text(text), m_ds(ds), m_tokens(Tokenize(text)) {}

    std::unique_ptr<Node> Parse() {
        auto node = ParseOr();
        // Tokens left after a complete expression are a syntax error, for example "a = 1 b".
        if (Peek().type != Token::End) Fail();
        return node;
    }

private:
    const Token& Peek() const { return m_tokens[m_pos]; }
    Token Take() { return m_tokens[m_pos++]; }
    bool IsWord(const char* word) const {
        return Peek().type == Token::Ident && Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    [[noreturn]] void Fail() const { throw EDatabaseError(QStringLiteral("过滤条件语法错误: %1").arg(m_text)); }

    std::unique_ptr<Node> Binary(Node::Kind kind, std::unique_ptr<Node> a, std::unique_ptr<Node> b) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->children.push_back(std::move(a));
        n->children.push_back(std::move(b));
        return n;
    }

    std::unique_ptr<Node> ParseOr() {
        auto left = ParseAnd();
        while (IsWord("or")) {
            Take();
            left = Binary(Node::Or, std::move(left), ParseAnd());
        }
        return left;
    }
    std::unique_ptr<Node> ParseAnd() {
        auto left = ParseNot();
        while (IsWord("and")) {
            Take();
            left = Binary(Node::And, std::move(left), ParseNot());
        }
        return left;
    }
    std::unique_ptr<Node> ParseNot() {
        if (IsWord("not")) {
            Take();
            auto n = std::make_unique<Node>();
            n->kind = Node::Not;
            n->children.push_back(ParseNot());
            return n;
        }
        // Parentheses are handled here, so a group can stand where a condition does but not as a
        // comparison operand: "(a) = 1" fails.
        if (Peek().type == Token::LParen) {
            Take();
            auto inner = ParseOr();
            if (Take().type != Token::RParen) Fail();
            return inner;
        }
        return ParseComparison();
    }
    std::unique_ptr<Node> ParseComparison() {
        auto left = ParseOperand();
        if (IsWord("is")) {
            Take();
            auto n = std::make_unique<Node>();
            n->kind = Node::IsNull;
            if (IsWord("not")) {
                Take();
                n->negate = true;
            }
            if (!IsWord("null")) Fail();
            Take();
            n->children.push_back(std::move(left));
            return n;
        }
        bool negate = false;
        // After an operand, "not" must be followed by like, so "a not = 1" is a syntax error.
        if (IsWord("not")) {
            Take();
            negate = true;
            if (!IsWord("like")) Fail();
        }
        if (IsWord("like")) {
            Take();
            auto n = Binary(Node::Like, std::move(left), ParseOperand());
            n->negate = negate;
            // A literal pattern is compiled once here. A field on the right is compiled anew for
            // each record in Test.
            if (n->children[1]->kind == Node::Literal) n->pattern = LikePattern(n->children[1]->literal.toString());
            return n;
        }
        // A comparison needs an operator, so a bare field such as "Active" alone fails; write
        // "Active = true".
        if (Peek().type != Token::Op) Fail();
        const QString op = Take().text;
        auto n = Binary(Node::Compare, std::move(left), ParseOperand());
        n->op = op;
        return n;
    }
    std::unique_ptr<Node> ParseOperand() {
        const Token t = Take();
        auto n = std::make_unique<Node>();
        switch (t.type) {
        case Token::Number:
            // Numbers become doubles, and true and false become 1.0 and 0.0, so they compare
            // numerically with booleans stored as 0 and 1.
            n->literal = t.text.toDouble();
            return n;
        case Token::String:
            n->literal = t.text;
            return n;
        case Token::Ident:
            // null becomes a null literal. Any comparison with it is Unknown, so "x = null"
            // matches no record; use is null instead.
            if (t.text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return n;
            if (t.text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                n->literal = 1.0;
                return n;
            }
            if (t.text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                n->literal = 0.0;
                return n;
            }
            if (TField* f = m_ds.FindField(t.text)) {
                n->kind = Node::Field;
                n->field = f->Index();
                return n;
            }
            throw EDatabaseError(QStringLiteral("过滤条件中的字段 %1 不存在").arg(t.text));
        // Operators, parentheses and the end token cannot start an operand.
        default:
            Fail();
        }
    }

    QString m_text;
    const TDataSet& m_ds;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
};

bool IsNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

// -1, 0, 1; nullopt-like 2 when not comparable.
int CompareValues(const QVariant& a, const QVariant& b) {
    // Numbers win first, when either side is numeric and both convert: field 10 against '9'
    // compares 10 > 9, where text order would put "10" first. Date-times come next. Otherwise the
    // text is compared case-insensitively.
    if (IsNumber(a) || IsNumber(b)) {
        bool okA, okB;
        const double x = a.toDouble(&okA), y = b.toDouble(&okB);
        if (okA && okB) return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime) {
        const QDateTime x = TDatabase::ToDateTime(a), y = TDatabase::ToDateTime(b);
        if (x.isValid() && y.isValid()) return x < y ? -1 : (x > y ? 1 : 0);
    }
    const int c = a.toString().compare(b.toString(), Qt::CaseInsensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

QVariant Eval(const Node& n, const std::function<QVariant(int)>& value) {
    return n.kind == Node::Field ? value(n.field) : n.literal;
}

// Three-valued, as in SQL: a comparison with null is unknown, and unknown rows do not pass.
enum class Truth { False, True, Unknown };

Truth FromBool(bool b) { return b ? Truth::True : Truth::False; }

// And returns at a False left side without testing the right; True with Unknown gives Unknown. Or
// mirrors this, so "x = 1 or y = 2" passes when x is null and y is 2. Not keeps Unknown.
Truth Test(const Node& n, const std::function<QVariant(int)>& value) {
    switch (n.kind) {
    case Node::And: {
        const Truth a = Test(*n.children[0], value);
        if (a == Truth::False) return a;
        const Truth b = Test(*n.children[1], value);
        if (b == Truth::False) return b;
        return a == Truth::True && b == Truth::True ? Truth::True : Truth::Unknown;
    }
    case Node::Or: {
        const Truth a = Test(*n.children[0], value);
        if (a == Truth::True) return a;
        const Truth b = Test(*n.children[1], value);
        if (b == Truth::True) return b;
        return a == Truth::False && b == Truth::False ? Truth::False : Truth::Unknown;
    }
    case Node::Not: {
        const Truth a = Test(*n.children[0], value);
        return a == Truth::Unknown ? a : FromBool(a == Truth::False);
    }
    case Node::IsNull:
        // is null tests the value itself, so it is never Unknown.
        return FromBool(Eval(*n.children[0], value).isNull() != n.negate);
    case Node::Like: {
        const QVariant a = Eval(*n.children[0], value);
        // A null left side is Unknown even for not like, so null rows never pass a like test.
        if (a.isNull()) return Truth::Unknown;
        const QRegularExpression rx = n.children[1]->kind == Node::Literal
                                          ? n.pattern
                                          : LikePattern(Eval(*n.children[1], value).toString());
        return FromBool(rx.match(a.toString()).hasMatch() != n.negate);
    }
    case Node::Compare: {
        const QVariant a = Eval(*n.children[0], value), b = Eval(*n.children[1], value);
        if (a.isNull() || b.isNull()) return Truth::Unknown;
        const int c = CompareValues(a, b);
        if (n.op == QLatin1String("=")) return FromBool(c == 0);
        if (n.op == QLatin1String("<>")) return FromBool(c != 0);
        if (n.op == QLatin1String("<")) return FromBool(c < 0);
        if (n.op == QLatin1String(">")) return FromBool(c > 0);
        if (n.op == QLatin1String("<=")) return FromBool(c <= 0);
        // The parser yields only six operators, so the last case is ">=".
        return FromBool(c >= 0);
    }
    case Node::Field:
    case Node::Literal: {
        const QVariant v = Eval(n, value);
        return v.isNull() ? Truth::Unknown : FromBool(v.toBool());
    }
    }
    return Truth::Unknown;
}

} // namespace

// Parsing runs in the constructor, so a bad filter throws before any record is tested, and m_root
// is set once construction succeeds.
TFilterExpr::TFilterExpr(const QString& text, const TDataSet& dataSet) : m_root(Parser(text, dataSet).Parse()) {}

TFilterExpr::~TFilterExpr() = default;

// Only True passes; Unknown rows are left out just like False ones.
bool TFilterExpr::Matches(const std::function<QVariant(int)>& value) const {
    return Test(*m_root, value) == Truth::True;
}
