#pragma once
// The statements every document kind runs the same way: header insert and guarded update with
// the fixed diagnostic messages, the keep-list diff of the lines, size lines, delete, approval
// and navigation by Id. TDocumentBill strings them together; each step works inside the
// caller's transaction unless it says otherwise.

#include "TDocumentKind.h"
#include "core/NullableValues.h"
#include "core/TDatabase.h"

#include <QDateTime>
#include <QList>
#include <QSqlRecord>
#include <functional>
#include <optional>

class TDocumentSteps {
public:
    explicit TDocumentSteps(const TDocumentKind& kind) : m_kind(kind) {}
    const TDocumentKind& Kind() const { return m_kind; }

    // Reads the header row of that Id; false unless exactly one row was found.
    bool LoadHeader(int id, const std::function<void(const QSqlRecord&)>& read) const;
    // Reads the lines of the document in dlId order.
    void LoadLines(int id, const std::function<void(const QSqlRecord&)>& read) const;
    // The size lines of every line of the document: dlId -> (Id, SizeId, Qty) in stored order.
    struct SizeRow {
        int Id, SizeId, Qty;
        QList<int> Extra; // the kind's SizeExtraColumns
    };
    QHash<int, QList<SizeRow>> LoadSizes(int id) const;

    // New header: allocates Id, code and preparation time (workstation clock), then inserts.
    // False with "主表insert未返回正确标识,原因未知." when the insert touched other than one row.
    bool InsertHeader(int& id, QString& code, QDateTime& billTime, const QString& billman, TDBParameters values,
                      QString& message) const;
    // Existing header, guarded by the current operator as preparer and by "not approved".
    // False with the message that tells why when no row was updated.
    bool UpdateHeader(int id, const QString& code, const QDateTime& billTime, TDBParameters values,
                      QString& message) const;

    // One line to write: its key (below 1: a new line, whose key is written back) and values.
    struct LineWrite {
        int* dlId;
        TDBParameters Values; // all but MastId and dlId
    };
    // One size line to write: Qty 0 deletes it; otherwise it is updated, or inserted with the
    // next Id (written back when Id is given). Extra: the values of the kind's SizeExtraColumns.
    struct SizeWrite {
        const int* dlId;
        int SizeId = 0;
        int Qty = 0;
        QList<int> Extra;
        int* Id = nullptr;
    };
    // Writes the document's lines and size lines in a fixed number of statements whatever their
    // number: the lines no longer listed go with their size lines, the kept ones are updated
    // together, the new ones take their keys at once and go in multi-row inserts. False when a
    // line's update touched other than one row.
    bool WriteLines(int mastId, const QList<LineWrite>& lines, const QList<SizeWrite>& sizes) const;

    // Deletes the document of the current operator with its lines and size lines in one
    // transaction; false with the message that tells why. first runs at the start of that
    // transaction; when it returns false the delete is refused with the message it gives.
    bool Delete(int id, QString& message, const std::function<bool(QString&)>& first = {}) const;
    // Approves (checkman empty) or unapproves the document; the values written come back.
    // Needs the kind's right (EAbort after the rights message). Unapproving is only for the
    // approver. False when the document was not in the state the record showed.
    bool Check(int id, QString& checkman, QDateTime& checkTime) const;

    int PriorId(int id) const;
    int NextId(int id) const;
    // The greatest Id; false when there is no document.
    bool LastId(int& id) const;

private:
    int ScalarInt(const QString& sql, const TDBParameters& params = {}) const;
    const TDocumentKind& m_kind;
};
