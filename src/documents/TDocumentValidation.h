#pragma once
// The checks a document window makes before it saves: required header fields first (their
// captions listed in one message), then the findings collected into one text, each starting
// with a line break: not the preparer, no lines, a line quantity, repeated goods items.

#include "DocumentRecords.h"

#include "core/TOperator.h"

#include <QStringList>
#include <functional>

class TDocumentValidation {
public:
    // Notes the caption of a required field that is missing.
    void Require(bool present, const QString& caption) {
        if (!present) m_missing << caption;
    }
    bool MissingFields() const { return !m_missing.isEmpty(); }

    void Add(const QString& finding) { m_text += finding; }
    // A saved document may only be changed by its preparer.
    void PreparedByOperator(const TDocumentHeader& bill) {
        if (bill.Id > 0 && bill.Billman != Operator.LoginId)
            Add(QStringLiteral("\r\n不能改变该单据,因为您不是该单据的编制人."));
    }
    // No lines; a line whose quantity is not accepted (rows counted from 1); every ordered pair of
    // different lines with the same goods item unless repeats are allowed.
    template <class Line>
    void Lines(const QList<Line>& lines, bool allowDuplicates, const std::function<bool(const Line&)>& quantityOk) {
        if (lines.isEmpty()) Add(QStringLiteral("\r\n明细不能为空,至少需要添加一条记录"));
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (quantityOk && !quantityOk(lines[i])) Add(QStringLiteral("\r\n明细第 %1 行数量必须大于0").arg(i + 1));
        if (allowDuplicates) return;
        for (qsizetype i = 0; i < lines.size(); ++i)
            for (qsizetype j = 0; j < lines.size(); ++j)
                if (i != j && lines[i].WareId == lines[j].WareId)
                    Add(QStringLiteral("\r\n明细第 %1 行与第 %2 行的记录重复").arg(i + 1).arg(j + 1));
    }

    // The missing fields' message when there are any, else the collected findings (empty: fine).
    QString Message() const {
        if (MissingFields()) return QStringLiteral("\r\n必须填写以下项目: ") + m_missing.join(QStringLiteral(", "));
        return m_text;
    }

private:
    QStringList m_missing;
    QString m_text;
};
