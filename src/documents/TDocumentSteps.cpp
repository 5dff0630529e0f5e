#include "TDocumentSteps.h"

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
    const QString why = TextMisfit(table, values);
    if (!why.isEmpty()) message = QStringLiteral("单据的 %1, 未保存.").arg(why);
    return why.isEmpty();
}

QString TimeText(const QDateTime& time) { return FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), time); }

QString IdList(const QList<int>& ids) {
    if (ids.isEmpty()) return QStringLiteral("-1, -2"); // matches no line
    QStringList parts;
    for (int id : ids) parts << QString::number(id);
    return parts.join(u',');
}

} // namespace

// ---------------------------------------------------------------------------------------------

int TDocumentSteps::ScalarInt(const QString& sql, const TDBParameters& params) const {
    QSqlQuery query = Database.OpenQuery(sql, params);
    return query.next() ? query.value(0).toInt() : 0;
}

bool TDocumentSteps::LoadHeader(int id, const std::function<void(const QSqlRecord&)>& read) const {
    QSqlQuery query = Database.OpenQuery(m_kind.LoadHeaderSql, {DBParam(QStringLiteral("Id"), id)});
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
    if (m_kind.SizeTable.isEmpty()) return sizes;
    QString extra;
    for (const QString& column : m_kind.SizeExtraColumns) extra += QStringLiteral(", z.") + column;
    QSqlQuery query = Database.OpenQuery(
        QStringLiteral("select z.Id, z.BilldlId, z.SizeId, z.Qty%3 from (%1 z left join %2 d on z.BilldlId=d.dlId)  "
                       "where d.MastId=:MastId order by z.Id")
            .arg(m_kind.SizeTable, m_kind.LineTable, extra),
        {DBParam(QStringLiteral("MastId"), id)});
    auto integer = [&query](int column) { return int(std::lround(query.value(column).toDouble())); };
    while (query.next()) {
        SizeRow row{query.value(0).toInt(), query.value(2).toInt(), integer(3), {}};
        for (int i = 0; i < m_kind.SizeExtraColumns.size(); ++i) row.Extra << integer(4 + i);
        sizes[query.value(1).toInt()].append(row);
    }
    return sizes;
}

bool TDocumentSteps::InsertHeader(int& id, QString& code, QDateTime& billTime, const QString& billman,
                                  TDBParameters values, QString& message) const {
    id = NewId(m_kind.HeaderTable, QStringLiteral("Id"), Database);
    billTime = QDateTime::currentDateTime();
    code = NewCode(m_kind.CodePrefix, m_kind.HeaderTable, Database);
    values << DBParam(QStringLiteral("Code"), code) << DBParam(QStringLiteral("BillTime"), billTime)
           << DBParam(QStringLiteral("Billman"), billman) << DBParam(QStringLiteral("Id"), id);
    if (!HeaderFits(m_kind.HeaderTable, values, message)) return false;
    if (Database.Execute(m_kind.InsertHeaderSql, values) == 1) return true;
    message = QStringLiteral("主表insert未返回正确标识,原因未知.");
    return false;
}

bool TDocumentSteps::UpdateHeader(int id, const QString& code, const QDateTime& billTime, TDBParameters values,
                                  QString& message) const {
    if (!m_kind.UpdateKeepsCodeAndTime)
        values << DBParam(QStringLiteral("Code"), code) << DBParam(QStringLiteral("BillTime"), NullableValue(billTime));
    values << DBParam(QStringLiteral("Billman"), Operator.LoginId) << DBParam(QStringLiteral("Id"), id);
    if (!HeaderFits(m_kind.HeaderTable, values, message)) return false;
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

void TDocumentSteps::DeleteRemovedLines(int mastId, const QList<int>& keptLineIds) const {
    const QString kept = IdList(keptLineIds);
    if (!m_kind.SizeTable.isEmpty())
        Database.Execute(QStringLiteral("delete from %1 where BilldlId in (select dlId from %2 where MastId=%3 and dlId "
                                        "not in (%4))")
                             .arg(m_kind.SizeTable, m_kind.LineTable)
                             .arg(mastId)
                             .arg(kept));
    Database.Execute(
        QStringLiteral("delete from %1 where MastId=%2 and dlId not in (%3)").arg(m_kind.LineTable).arg(mastId).arg(kept));
}

bool TDocumentSteps::WriteLine(int mastId, int& dlId, TDBParameters values) const {
    if (const QString why = TextMisfit(m_kind.LineTable, values); !why.isEmpty()) {
        const auto ware = std::find_if(values.begin(), values.end(), [](const TDBParameter& p) { return p.Name == QLatin1String("WareId"); });
        throw Exception(QStringLiteral("明细行%1的 %2, 单据未保存.")
                            .arg(ware == values.end() ? QString() : QStringLiteral(" (商品 %1) ").arg(ware->Value.toString()), why));
    }
    values << DBParam(QStringLiteral("MastId"), mastId);
    if (dlId >= 1) {
        values << DBParam(QStringLiteral("dlId"), dlId);
        return Database.Execute(m_kind.UpdateLineSql, values) == 1;
    }
    // Read the maximum once per save; the key lock (or SQLite's write lock) keeps it ours.
    m_lastLineId = m_lastLineId == 0 ? NewId(m_kind.LineTable, QStringLiteral("dlId"), Database) : m_lastLineId + 1;
    dlId = m_lastLineId;
    values << DBParam(QStringLiteral("dlId"), dlId);
    return Database.Execute(m_kind.InsertLineSql, values) == 1;
}

bool TDocumentSteps::WriteSizeLine(int dlId, int sizeId, int qty, const QList<int>& extra, int* id) const {
    const TDBParameters key{DBParam(QStringLiteral("BilldlId"), dlId), DBParam(QStringLiteral("SizeId"), sizeId)};
    if (qty == 0) {
        Database.Execute(QStringLiteral("delete from %1 where BilldlId=:BilldlId and SizeId=:SizeId").arg(m_kind.SizeTable),
                         key);
        return true;
    }
    TDBParameters values{DBParam(QStringLiteral("Qty"), qty)};
    QString sets = QStringLiteral("Qty=:Qty"), columns = QStringLiteral("Qty"), params = QStringLiteral(":Qty");
    for (int i = 0; i < m_kind.SizeExtraColumns.size(); ++i) {
        const QString& column = m_kind.SizeExtraColumns.at(i);
        values << DBParam(column, extra.value(i));
        sets += QStringLiteral(", %1=:%1").arg(column);
        columns += QStringLiteral(", ") + column;
        params += QStringLiteral(", :") + column;
    }
    if (Database.Execute(QStringLiteral("update %1 set %2 where BilldlId=:BilldlId and SizeId=:SizeId")
                             .arg(m_kind.SizeTable, sets),
                         key + values) == 1)
        return true;
    m_lastSizeId = m_lastSizeId == 0 ? NewId(m_kind.SizeTable, QStringLiteral("Id"), Database) : m_lastSizeId + 1;
    if (id) *id = m_lastSizeId;
    return Database.Execute(QStringLiteral("insert into %1(%2, BilldlId, SizeId, Id)values(%3,:BilldlId,:SizeId,:Id)")
                                .arg(m_kind.SizeTable, columns, params),
                            key + values << DBParam(QStringLiteral("Id"), m_lastSizeId)) == 1;
}

bool TDocumentSteps::Delete(int id, QString& message, const std::function<bool(QString&)>& first) const {
    message.clear();
    try {
        TransactionGuard tx(Database);
        if (first && !first(message)) return false;
        if (!m_kind.LineTable.isEmpty()) {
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
    if (!checkman.isEmpty()) {
        if (checkman != Operator.LoginId) {
            ShowInfo(QStringLiteral("不能反审核该单据,因为您不是该单据的审核人."));
            return false;
        }
        newCheckman = QStringLiteral("");
        // Only while it is still our approval: another workstation may have changed it.
        guard = QStringLiteral(" and Checkman=:OldCheckman and CheckTime is not null");
        values << DBParam(QStringLiteral("OldCheckman"), checkman);
    } else {
        newCheckman = Operator.LoginId;
        newCheckTime = Database.ServerNow();
        guard = QStringLiteral(" and CheckTime is null");
    }
    values << DBParam(QStringLiteral("Checkman"), newCheckman)
           << DBParam(QStringLiteral("CheckTime"), NullableValue(newCheckTime));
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
    return ScalarInt(QStringLiteral("select max(Id) from %1 where Id<:Id").arg(m_kind.HeaderTable),
                     {DBParam(QStringLiteral("Id"), id)});
}

int TDocumentSteps::NextId(int id) const {
    return ScalarInt(QStringLiteral("select min(Id) from %1 where Id>:Id").arg(m_kind.HeaderTable),
                     {DBParam(QStringLiteral("Id"), id)});
}

bool TDocumentSteps::LastId(int& id) const {
    id = ScalarInt(QStringLiteral("select max(Id) from %1").arg(m_kind.HeaderTable));
    return id >= 1;
}
