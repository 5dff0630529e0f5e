/*
 * Shared reading and binding of document headers and goods lines. GoodsLinesSql joins each line to
 * its goods item under aliased names, so ReadGoodsLine can fill the display-only goods fields.
 * GoodsLineValues binds only the columns the line itself stores.
 */
#include "DocumentRecords.h"

QString GoodsLinesSql(const QString& lineTable) {
    // The left join keeps a line whose goods item no longer exists. Its goods columns then come
    // back null: texts read empty, prices unset, the cost id 0.
    return QStringLiteral("select d.*, w.Code as WareCode, w.Name as WareName, w.PartNo as WarePartNo, w.Brand as "
                          "WareBrand, w.Package as WarePackage, w.Unit as WareUnit, w.InPrice as WareInPrice, "
                          "w.OutPrice as WareOutPrice, w.CostId as WareCostId FROM %1 AS d left JOIN ware AS w ON "
                          "d.WareId=w.Id where MastId=:MastId order by d.dlId")
        .arg(lineTable);
}

// Id and SaveKey are not read here and keep whatever values they had.
void ReadDocumentHeader(TDocumentHeader& h, const QSqlRecord& row) {
    h.Code = ReadText(row, QStringLiteral("Code"));
    h.BizDate = ReadDateTime(row, QStringLiteral("BizDate"));
    h.Billman = ReadText(row, QStringLiteral("Billman"));
    h.BillTime = ReadDateTime(row, QStringLiteral("BillTime"));
    h.Checkman = ReadText(row, QStringLiteral("Checkman"));
    h.CheckTime = ReadDateTime(row, QStringLiteral("CheckTime"));
    h.Note = ReadText(row, QStringLiteral("Note"));
}

TDBParameters GoodsLineValues(const TGoodsLine& l) {
    // dlId, MastId and the display-only goods fields are not bound. Texts go through TextValue, so
    // a null text is stored as empty, and the optional numbers go through NullableValue.
    return {DBParam(QStringLiteral("WareId"), l.WareId),
            DBParam(QStringLiteral("Color"), TextValue(l.Color)),
            DBParam(QStringLiteral("Size"), TextValue(l.Size)),
            DBParam(QStringLiteral("Qty"), NullableValue(l.Qty)),
            DBParam(QStringLiteral("Price"), NullableValue(l.Price)),
            DBParam(QStringLiteral("Fund"), NullableValue(l.Fund)),
            DBParam(QStringLiteral("dlNote"), TextValue(l.dlNote))};
}

void ReadGoodsLine(TGoodsLine& l, const QSqlRecord& row) {
    // toInt gives 0 for a null or missing column, so these ids read as 0 rather than failing.
    l.dlId = row.value(QStringLiteral("dlId")).toInt();
    l.MastId = row.value(QStringLiteral("MastId")).toInt();
    l.WareId = row.value(QStringLiteral("WareId")).toInt();
    l.WareCode = ReadText(row, QStringLiteral("WareCode"));
    l.WareName = ReadText(row, QStringLiteral("WareName"));
    l.WarePartNo = ReadText(row, QStringLiteral("WarePartNo"));
    l.WareBrand = ReadText(row, QStringLiteral("WareBrand"));
    l.WarePackage = ReadText(row, QStringLiteral("WarePackage"));
    l.WareUnit = ReadText(row, QStringLiteral("WareUnit"));
    // Prices stay optional, so a goods item with no price is kept distinct from a price of 0.
    l.WareInPrice = ReadNullableFloat(row, QStringLiteral("WareInPrice"));
    l.WareOutPrice = ReadNullableFloat(row, QStringLiteral("WareOutPrice"));
    // A line whose goods item was not found by the join reads 0 here.
    l.WareCostId = row.value(QStringLiteral("WareCostId")).toInt();
    l.Color = ReadText(row, QStringLiteral("Color"));
    l.Size = ReadText(row, QStringLiteral("Size"));
    l.Qty = ReadNullableFloat(row, QStringLiteral("Qty"));
    l.Price = ReadNullableFloat(row, QStringLiteral("Price"));
    l.Fund = ReadNullableFloat(row, QStringLiteral("Fund"));
    l.dlNote = ReadText(row, QStringLiteral("dlNote"));
}
