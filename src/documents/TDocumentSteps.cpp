/*
 * Runs a document kind's table statements from its TDocumentKind: load, header insert and update,
 * the line and size-line diff, delete, approval and Id navigation. WriteLines expects the header
 * to be written already and runs in the caller's transaction. It writes new dlIds and size-line
 * Ids back through the pointers it is given. Delete opens its own transaction and runs its
 * optional first callback there before any row goes. When a guarded statement touches no row, the
 * message is worked out from the row as it then stands.
 */
#include "TDocumentSteps.h"

#include "core/BulkWrite.h"
#include "core/Errors.h"
#include "core/Format.h"
#include "core/Messages.h"
#include "core/NewCode.h"
#include "core/TOperator.h"
#include "core/TransactionGuard.h"
#include "data/ColumnFit.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Text SQLite would keep but the server refuses is refused on both engines, by field.
bool HeaderFits(const QString& table, const TDBParameters& values, QString& message) {
    // An empty answer from TextMisfit means every value fits, and the header is then written;
    // otherwise it is refused before any statement runs.
    const QString why = TextMisfit(table, values);
    if (!why.isEmpty()) message = QStringLiteral("单据的 %1, 未保存.").arg(why);
    return why.isEmpty();
}

QString TimeText(const QDateTime& time) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), time); }

// Builds an in (...) list from the Ids; e.g. [12, 15] gives "12,15".
QString IdList(const QList<int>& ids) {
    if (ids.isEmpty()) return QStringLiteral("-1, -2"); // matches no line
    QStringList parts;
    for (int id : ids) parts << QString::number(id);
    return parts.join(u',');
}

} // namespace

// ---------------------------------------------------------------------------------------------

int TDocumentSteps::ScalarInt(const QString& sql, const TDBParameters& params) const {
    // Gives 0 when there is no row. A null aggregate, such as max over no rows, also converts to
    // 0, which PriorId, NextId and LastId read as no document.
    QSqlQuery query = Database.OpenQuery(sql, params);
    return query.next() ? query.value(0).toInt() : 0;
}

bool TDocumentSteps::LoadHeader(int id, const std::function<void(const QSqlRecord&)>& read) const {
    QSqlQuery query = Database.OpenQuery(m_kind.LoadHeaderSql, {DBParam(QStringLiteral("Id"), id)});
    // No row means no such document, and read is never called.
    if (!query.next()) return false;
    const QSqlRecord row = query.record();
    if (query.next()) return false; // more than one row: not a document the program wrote
    read(row);
    return true;
}

void TDocumentSteps::LoadLines(int id, const std::function<void(const QSqlRecord&)>& read) const {
    QSqlQuery query = Database.OpenQuery(m_kind.LoadLinesSql, {DBParam(QStringLiteral("MastId"), id)});
    while (query.next()) read(query.record());
}

QHash<int, QList<TDocumentSteps::SizeRow>> TDocumentSteps::LoadSizes(int id) const {
    QHash<int, QList<SizeRow>> sizes;
    // A kind without size lines gets an empty map.
    if (m_kind.SizeTable.isEmpty()) return sizes;
    QString extra;
    // The extra columns come after Qty, so their values start at column 4, in SizeExtraColumns
    // order.
    for (const QString& column : m_kind.SizeExtraColumns) extra += QStringLiteral(", z.") + column;
    QSqlQuery query = Database.OpenQuery(
        QStringLiteral("select z.Id, z.BilldlId, z.SizeId, z.Qty%3 from (%1 z left join %2 d on z.BilldlId=d.dlId)  "
                       "where d.MastId=:MastId order by z.Id")
            .arg(m_kind.SizeTable, m_kind.LineTable, extra),
        {DBParam(QStringLiteral("MastId"), id)});
    // Quantities are rounded to the nearest integer whatever the column's type; e.g. a stored 2.6
    // reads as 3.
    auto integer = [&query](int column) { return int(std::lround(query.value(column).toDouble())); };
    while (query.next()) {
        SizeRow row{query.value(0).toInt(), query.value(2).toInt(), integer(3), {}};
        for (int i = 0; i < m_kind.SizeExtraColumns.size(); ++i) row.Extra << integer(4 + i);
        // Rows are grouped by the line they belong to (BilldlId) and stay in size-line Id order
        // within each group.
        sizes[query.value(1).toInt()].append(row);
    }
    return sizes;
}

bool TDocumentSteps::InsertHeader(int& id, QString& code, QDateTime& billTime, const QString& billman,
                                  TDBParameters values, QString& message) const {
    // Id, time and code are set in the caller's variables before the insert runs, so they are
    // there even when the insert is refused; the caller must discard them then.
    id = NewId(m_kind.HeaderTable, QStringLiteral("Id"), Database);
    billTime = m_kind.BillTimeFromServer ? Database.ServerNow() : QDateTime::currentDateTime();
    code = NewCode(m_kind.CodePrefix, m_kind.HeaderTable, Database);
    values << DBParam(QStringLiteral("Code"), code) << DBParam(QStringLiteral("BillTime"), billTime)
           << DBParam(QStringLiteral("Billman"), billman) << DBParam(QStringLiteral("Id"), id);
    if (!HeaderFits(m_kind.HeaderTable, values, message)) return false;
    // Exactly one row must be written; any other count is reported as an unknown failure.
    if (Database.Execute(m_kind.InsertHeaderSql, values) == 1) return true;
    message = QStringLiteral("主表insert未返回正确标识,原因未知.");
    return false;
}

bool TDocumentSteps::UpdateHeader(int id, const QString& code, const QDateTime& billTime, TDBParameters values,
                                  QString& message) const {
    // With UpdateKeepsCodeAndTime the statement names neither parameter, so neither is bound.
    if (!m_kind.UpdateKeepsCodeAndTime)
        values << DBParam(QStringLiteral("Code"), code) << DBParam(QStringLiteral("BillTime"), NullableValue(billTime));
    // Billman is the current operator, so the update's guard touches no row when someone else
    // prepared the document.
    values << DBParam(QStringLiteral("Billman"), Operator.LoginId) << DBParam(QStringLiteral("Id"), id);
    if (!HeaderFits(m_kind.HeaderTable, values, message)) return false;
    // When not exactly one row was touched, the row is read again to tell why, checked in this
    // order: deleted, approved, other preparer.
    if (Database.Execute(m_kind.UpdateHeaderSql, values) == 1) return true;

    QSqlQuery query =
        Database.OpenQuery(QStringLiteral("select CheckTime, Checkman, Billman from %1 where Id=:Id").arg(m_kind.HeaderTable),
                           {DBParam(QStringLiteral("Id"), id)});
    if (!query.next()) {
        message = QStringLiteral("单据已经被删除.");
    } else if (!query.value(0).isNull()) {
        message = QStringLiteral("单据已经被用户%1在%2时审核.")
                      .arg(query.value(1).toString(), TimeText(TDatabase::ToDateTime(query.value(0))));
    } else if (query.value(2).toString() != Operator.LoginId) {
        message = QStringLiteral("操作员%1不是单据的编制人%2,不允许修改.").arg(Operator.LoginId, query.value(2).toString());
    } else {
        message = QStringLiteral("主表update未返回正确标识,未知原因.");
    }
    return false;
}

// A line with *dlId >= 1 is a stored line that is kept; one below 1 is new. Stored lines of mastId
// that are not kept are deleted along with their size lines. Returns false when a kept line's
// update or an insert misses its row count; a value too long throws.
bool TDocumentSteps::WriteLines(int mastId, const QList<LineWrite>& lines, const QList<SizeWrite>& sizes) const {
    const TDBParameter mast = DBParam(QStringLiteral("MastId"), mastId);
    QList<int> kept;
    QList<TDBParameters> newLines;
    QList<int*> newKeys;
    for (const LineWrite& line : lines) {
        // A value too long aborts the whole save by exception, naming the goods when the line has
        // a WareId value.
        if (const QString why = TextMisfit(m_kind.LineTable, line.Values); !why.isEmpty()) {
            const auto ware = std::find_if(line.Values.begin(), line.Values.end(),
                                           [](const TDBParameter& p) { return p.Name == QLatin1String("WareId"); });
            throw Exception(QStringLiteral("明细行%1的 %2, 单据未保存.")
                                .arg(ware == line.Values.end() ? QString() : QStringLiteral(" (商品 %1) ").arg(ware->Value.toString()),
                                     why));
        }
        if (*line.dlId >= 1) {
            kept << *line.dlId;
        } else {
            newLines << (TDBParameters(line.Values) << mast);
            newKeys << line.dlId;
        }
    }

    // What no answer is needed for goes in one batch: the removed lines, the kept ones, the
    // size lines of kept lines. Every kept line's update must touch its row.
    QList<TDBStatement> batch;
    // With no kept line the list matches nothing, so every stored line of the document and its
    // size lines are deleted.
    const QString keptList = IdList(kept);
    // Size lines of removed lines go before the lines themselves, because they are found through
    // the line table.
    if (!m_kind.SizeTable.isEmpty())
        batch << TDBStatement{QStringLiteral("delete from %1 where BilldlId in (select dlId from %2 where MastId=%3 and "
                                             "dlId not in (%4))")
                                  .arg(m_kind.SizeTable, m_kind.LineTable)
                                  .arg(mastId)
                                  .arg(keptList),
                              {}};
    batch << TDBStatement{
        QStringLiteral("delete from %1 where MastId=%2 and dlId not in (%3)").arg(m_kind.LineTable).arg(mastId).arg(keptList),
        {}};
    // Batch positions from here up to firstSize are the kept lines' updates, and each must report
    // one row after the batch.
    const qsizetype firstUpdate = batch.size();
    for (const LineWrite& line : lines)
        if (*line.dlId >= 1)
            batch << TDBStatement{m_kind.UpdateLineSql,
                                  TDBParameters(line.Values) << mast << DBParam(QStringLiteral("dlId"), *line.dlId)};
    const qsizetype firstSize = batch.size();

    // Size lines: Qty 0 deletes; a kept line's size line is updated and inserted only when it
    // was not there; a new line's are inserted.
    QString sets = QStringLiteral("Qty=:Qty"), columns = QStringLiteral("Qty"), params = QStringLiteral(":Qty");
    // E.g. SizeExtraColumns [BookQty] gives sets "Qty=:Qty, BookQty=:BookQty", columns "Qty,
    // BookQty" and params ":Qty, :BookQty".
    for (const QString& column : m_kind.SizeExtraColumns) {
        sets += QStringLiteral(", %1=:%1").arg(column);
        columns += QStringLiteral(", ") + column;
        params += QStringLiteral(", :") + column;
    }
    auto sizeValues = [this](const SizeWrite& size) {
        TDBParameters values{DBParam(QStringLiteral("BilldlId"), *size.dlId), DBParam(QStringLiteral("SizeId"), size.SizeId),
                             DBParam(QStringLiteral("Qty"), size.Qty)};
        for (int i = 0; i < m_kind.SizeExtraColumns.size(); ++i)
            values << DBParam(m_kind.SizeExtraColumns.at(i), size.Extra.value(i));
        return values;
    };
    QList<const SizeWrite*> updated, inserted;
    for (const SizeWrite& size : sizes) {
        // A new line has no stored size lines, so its sizes are only inserted, and never with Qty
        // 0.
        if (!kept.contains(*size.dlId)) {
            if (size.Qty != 0) inserted << &size;
            continue;
        }
        if (size.Qty == 0) {
            batch << TDBStatement{QStringLiteral("delete from %1 where BilldlId=:BilldlId and SizeId=:SizeId").arg(m_kind.SizeTable),
                                  {DBParam(QStringLiteral("BilldlId"), *size.dlId), DBParam(QStringLiteral("SizeId"), size.SizeId)}};
            // The null entry keeps updated aligned with the statements after firstSize, so
            // updated[i] answers rows[firstSize + i].
            updated << nullptr;
        } else {
            batch << TDBStatement{QStringLiteral("update %1 set %2 where BilldlId=:BilldlId and SizeId=:SizeId")
                                      .arg(m_kind.SizeTable, sets),
                                  sizeValues(size)};
            updated << &size;
        }
    }
    // One row count per statement, in batch order.
    const QList<int> rows = Database.ExecuteBatch(batch);
    for (qsizetype i = firstUpdate; i < firstSize; ++i)
        if (rows.at(i) != 1) return false;
    for (qsizetype i = 0; i < updated.size(); ++i)
        if (updated.at(i) && rows.at(firstSize + i) == 0) inserted << updated.at(i);

    // New lines first: their size lines refer to them.
    if (!newLines.isEmpty()) {
        // New dlIds run consecutively from the next free one; with first 40 and three new lines
        // they get 40, 41 and 42. They are written back through the caller's pointers, and the
        // size lines hold the same pointers, so sizeValues sees the new dlIds.
        const int first = NewId(m_kind.LineTable, QStringLiteral("dlId"), Database);
        for (qsizetype i = 0; i < newLines.size(); ++i) {
            *newKeys.at(i) = first + int(i);
            newLines[i] << DBParam(QStringLiteral("dlId"), first + int(i));
        }
        if (InsertRows(Database, m_kind.InsertLineSql, newLines) != newLines.size()) return false;
    }
    if (!inserted.isEmpty()) {
        // Size-line Ids are handed out the same way, but only a size record that keeps its Id (a
        // non-null Id pointer) receives its Id.
        const int first = NewId(m_kind.SizeTable, QStringLiteral("Id"), Database);
        QList<TDBParameters> values;
        for (qsizetype i = 0; i < inserted.size(); ++i) {
            if (inserted.at(i)->Id) *inserted.at(i)->Id = first + int(i);
            values << (sizeValues(*inserted.at(i)) << DBParam(QStringLiteral("Id"), first + int(i)));
        }
        if (InsertRows(Database,
                       QStringLiteral("insert into %1(%2, BilldlId, SizeId, Id)values(%3,:BilldlId,:SizeId,:Id)")
                           .arg(m_kind.SizeTable, columns, params),
                       values) != values.size())
            return false;
    }
    return true;
}

// When first returns false, nothing is deleted and its message is returned. Any Exception becomes
// the returned message instead of propagating.
bool TDocumentSteps::Delete(int id, QString& message, const std::function<bool(QString&)>& first) const {
    message.clear();
    try {
        TransactionGuard tx(Database);
        if (first && !first(message)) return false;
        if (!m_kind.LineTable.isEmpty()) {
            // Size lines go first, then lines, then the header, so no row is left referring to a
            // removed one.
            if (!m_kind.SizeTable.isEmpty())
                Database.Execute(QStringLiteral("delete from %1 where BilldlId in (select dlId from %2 where MastId=%3)")
                                     .arg(m_kind.SizeTable, m_kind.LineTable)
                                     .arg(id));
            Database.Execute(QStringLiteral("delete from %1 where MastId=:Id").arg(m_kind.LineTable),
                             {DBParam(QStringLiteral("Id"), id)});
        }
        // Only the current operator's own, unapproved document goes.
        if (Database.Execute(
                QStringLiteral("delete from %1 where Id=:Id and Billman=:Billman and CheckTime is null").arg(m_kind.HeaderTable),
                {DBParam(QStringLiteral("Id"), id), DBParam(QStringLiteral("Billman"), Operator.LoginId)}) == 1) {
            tx.commit();
            return true;
        }
    } catch (const Exception& e) {
        message = e.Message();
        return false;
    }

    // Rolled back; tell why from the row as it stands.
    try {
        // Reached when the guarded header delete touched no row and the transaction was not
        // committed.
        QSqlQuery query = Database.OpenQuery(
            QStringLiteral("select CheckTime, Billman, Checkman from %1 where Id=:Id").arg(m_kind.HeaderTable),
            {DBParam(QStringLiteral("Id"), id)});
        if (!query.next())
            message = QStringLiteral("记录已经被其他用户删除.");
        else if (query.value(1).toString() != Operator.LoginId)
            message = QStringLiteral("操作员%1不是单据的编制人%2,不允许删除.").arg(Operator.LoginId, query.value(1).toString());
        else if (!query.value(0).isNull())
            message = QStringLiteral("单据已经被其他用户%1审核,不允许删除.").arg(query.value(2).toString());
        else
            message = QStringLiteral("未知原因.");
    } catch (const Exception& e) {
        message = e.Message();
    }
    return false;
}

bool TDocumentSteps::Check(int id, QString& checkman, QDateTime& checkTime) const {
    Operator.RequireRight(m_kind.CheckRight);
    TDBParameters values{DBParam(QStringLiteral("Id"), id)};
    QString newCheckman;
    QDateTime newCheckTime;
    QString guard;
    // A stored approver means this is an unapprove, and only that approver may withdraw it.
    if (!checkman.isEmpty()) {
        if (checkman != Operator.LoginId) {
            ShowInfo(QStringLiteral("不能反审核该单据,因为您不是该单据的审核人."));
            return false;
        }
        // Unapproving binds an empty approver and an unset time.
        newCheckman = QStringLiteral("");
        // Only while it is still our approval: another workstation may have changed it.
        guard = QStringLiteral(" and Checkman=:OldCheckman and CheckTime is not null");
        values << DBParam(QStringLiteral("OldCheckman"), checkman);
    } else {
        newCheckman = Operator.LoginId;
        // The approval time comes from the database server's clock.
        newCheckTime = Database.ServerNow();
        guard = QStringLiteral(" and CheckTime is null");
    }
    values << DBParam(QStringLiteral("Checkman"), newCheckman)
           << DBParam(QStringLiteral("CheckTime"), NullableValue(newCheckTime));
    // The guard makes the update touch no row when another workstation approved or unapproved
    // first; the method then returns false and the caller's checkman and checkTime are left
    // unchanged.
    if (Database.Execute(QStringLiteral("update %1 set Checkman=:Checkman, CheckTime=:CheckTime where Id=:Id")
                                 .arg(m_kind.HeaderTable) +
                             guard,
                         values) != 1)
        return false;
    checkman = newCheckman;
    checkTime = newCheckTime;
    return true;
}

int TDocumentSteps::PriorId(int id) const {
    // Returns 0 when no smaller Id exists, e.g. from the first document.
    return ScalarInt(QStringLiteral("select max(Id) from %1 where Id<:Id").arg(m_kind.HeaderTable),
                     {DBParam(QStringLiteral("Id"), id)});
}

int TDocumentSteps::NextId(int id) const {
    return ScalarInt(QStringLiteral("select min(Id) from %1 where Id>:Id").arg(m_kind.HeaderTable),
                     {DBParam(QStringLiteral("Id"), id)});
}

bool TDocumentSteps::LastId(int& id) const {
    // An empty table gives 0 and false.
    id = ScalarInt(QStringLiteral("select max(Id) from %1").arg(m_kind.HeaderTable));
    return id >= 1;
}
