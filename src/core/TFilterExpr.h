#pragma once
// A client-side filter over a data set's fields: comparisons (= <> != < > <= >=), like with
// % and _ (or * and ?), is [not] null, and / or / not, parentheses; literals are numbers,
// 'text', null, true and false. Field names may be [bracketed].

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class TDataSet;

class TFilterExpr {
public:
    // Parses the text against the data set's fields. Throws EDatabaseError on a syntax
    // error or an unknown field.
    TFilterExpr(const QString& text, const TDataSet& dataSet);
    ~TFilterExpr();
    // True when the row whose field values the getter returns passes the filter.
    bool Matches(const std::function<QVariant(int field)>& value) const;

    struct Node;

private:
    std::unique_ptr<Node> m_root;
};
