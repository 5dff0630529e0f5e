#pragma once
// The checks a document window makes before it saves: required header fields first (their
// captions listed in one message), then the findings collected into one text, each starting
// with a line break: not the preparer, no lines, a line quantity, repeated goods items.
// However many lines a document has, the text stays short.

#include "DocumentRecords.h"

#include "core/TOperator.h"

#include <QStringList>
#include <algorithm>
#include <functional>
#include <numeric>
#include <tuple>

// The most lines one document may hold: far beyond any bill a clerk enters, low enough that a
// document stays quick to check, save and show.
constexpr qsizetype MaxDocumentLines = 10000;

// The refusal of a document with more lines than that.
inline QString TooManyLines(qsizetype count) {
    return QStringLiteral("\r\n明细有 %1 行,一张单据最多 %2 行,请分成几张单据").arg(count).arg(MaxDocumentLines);
}

// Findings of one kind: the first few as they are, the rest only counted.
class TBoundedFindings {
public:
    static constexpr int Shown = 5;
    void Add(const QString& finding) {
        if (m_count++ < Shown) m_text += finding;
    }
    QString Text() const {
        if (m_count <= Shown) return m_text;
        return m_text + QStringLiteral("\r\n……另有 %1 处同样的问题").arg(m_count - Shown);
    }

private:
    qsizetype m_count = 0;
    QString m_text;
};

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
    // No lines, or more than a document may hold (then nothing else is looked at and false comes
    // back); a line whose quantity is not accepted (rows counted from 1); unless repeats are
    // allowed, each line that repeats an earlier one: the same goods item in the same colour and
    // size. Each kind of finding lists its first few lines and counts the rest.
    template <class Line>
    bool Lines(const QList<Line>& lines, bool allowDuplicates, const std::function<bool(const Line&)>& quantityOk) {
        if (lines.isEmpty()) Add(QStringLiteral("\r\n明细不能为空,至少需要添加一条记录"));
        if (!LineCount(lines.size())) return false;
        TBoundedFindings quantities;
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (quantityOk && !quantityOk(lines[i]))
                quantities.Add(QStringLiteral("\r\n明细第 %1 行数量必须大于0").arg(i + 1));
        Add(quantities.Text());
        if (!allowDuplicates)
            Repeats(lines, [](const Line& line) { return std::tie(line.WareId, line.Color, line.Size); });
        return true;
    }

    // False (with the finding) when a document has more lines than it may hold.
    bool LineCount(qsizetype count) {
        if (count <= MaxDocumentLines) return true;
        Add(TooManyLines(count));
        return false;
    }

    // Each line whose key (a tuple or other ordered value) an earlier line has, named with that
    // earlier line: "明细第 1 行与第 3 行的记录重复". Sorting keeps it n log n, however many lines.
    template <class Line, class KeyOf> void Repeats(const QList<Line>& lines, KeyOf keyOf) {
        QList<qsizetype> order(lines.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(),
                         [&](qsizetype a, qsizetype b) { return keyOf(lines[a]) < keyOf(lines[b]); });
        QList<std::pair<qsizetype, qsizetype>> pairs; // (repeating line, the earlier line it repeats)
        for (qsizetype k = 1, first = 0; k < order.size(); ++k) {
            if (keyOf(lines[order[k]]) == keyOf(lines[order[first]])) pairs.append({order[k], order[first]});
            else first = k;
        }
        std::sort(pairs.begin(), pairs.end());
        TBoundedFindings repeats;
        for (const auto& [line, earlier] : pairs)
            repeats.Add(QStringLiteral("\r\n明细第 %1 行与第 %2 行的记录重复").arg(earlier + 1).arg(line + 1));
        Add(repeats.Text());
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
