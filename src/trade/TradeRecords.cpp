#include "TradeRecords.h"

#include "TDocumentSteps.h"
#include "core/Format.h"

namespace {
QString Text(const QString& value) { return TextValue(value); }
} // namespace

QString GoodsLinesSql(const QString& lineTable) {
    return QStringLiteral("select d.*, w.Code as WareCode, w.Name as WareName, w.PartNo as WarePartNo, w.Brand as "
                          "WareBrand, w.Package as WarePackage, w.Unit as WareUnit, w.InPrice as WareInPrice, "
                          "w.OutPrice as WareOutPrice, w.CostId as WareCostId FROM %1 AS d left JOIN ware AS w ON "
                          "d.WareId=w.Id where MastId=:MastId order by d.dlId")
        .arg(lineTable);
}

TDBParameters TradeHeaderValues(const TTradeHeader& h, const QString& personColumn, const std::optional<int>& personId) {
    return {DBParam(QStringLiteral("BizDate"), NullableValue(h.BizDate)),
            DBParam(QStringLiteral("ClientId"), NullableValue(h.ClientId)),
            DBParam(QStringLiteral("HouseId"), NullableValue(h.HouseId)),
            DBParam(QStringLiteral("TypeId"), NullableValue(h.TypeId)),
            DBParam(QStringLiteral("TaxRate"), h.TaxRate),
            DBParam(personColumn, NullableValue(personId)),
            DBParam(QStringLiteral("ShldFund"), h.ShldFund),
            DBParam(QStringLiteral("RecpFund"), h.RecpFund),
            DBParam(QStringLiteral("RecpBankId"), NullableValue(h.RecpBankId)),
            DBParam(QStringLiteral("Note"), Text(h.Note)),
            DBParam(QStringLiteral("BizhongId"), NullableValue(h.BizhongId)),
            DBParam(QStringLiteral("BizhongRate"), h.BizhongRate),
            DBParam(QStringLiteral("ShldFund1"), h.ShldFund1),
            DBParam(QStringLiteral("RecpFund1"), h.RecpFund1)};
}

void ReadDocumentHeader(TDocumentHeader& h, const QSqlRecord& row) {
    h.Code = ReadText(row, QStringLiteral("Code"));
    h.BizDate = ReadDateTime(row, QStringLiteral("BizDate"));
    h.Billman = ReadText(row, QStringLiteral("Billman"));
    h.BillTime = ReadDateTime(row, QStringLiteral("BillTime"));
    h.Checkman = ReadText(row, QStringLiteral("Checkman"));
    h.CheckTime = ReadDateTime(row, QStringLiteral("CheckTime"));
    h.Note = ReadText(row, QStringLiteral("Note"));
}

void ReadTradeHeader(TTradeHeader& h, const QSqlRecord& row) {
    ReadDocumentHeader(h, row);
    h.HouseId = ReadNullableInt(row, QStringLiteral("HouseId"));
    h.HouseName = ReadText(row, QStringLiteral("HouseName"));
    h.TypeId = ReadNullableInt(row, QStringLiteral("TypeId"));
    h.TypeName = ReadText(row, QStringLiteral("TypeName"));
    h.BizhongId = ReadNullableInt(row, QStringLiteral("BizhongId"));
    h.BizhongName = ReadText(row, QStringLiteral("BizhongName"));
    h.BizhongRate = row.value(QStringLiteral("BizhongRate")).toDouble();
    h.TaxRate = row.value(QStringLiteral("TaxRate")).toInt();
    h.ClientId = ReadNullableInt(row, QStringLiteral("ClientId"));
    h.ShldFund = row.value(QStringLiteral("ShldFund")).toDouble();
    h.RecpFund = row.value(QStringLiteral("RecpFund")).toDouble();
    h.ShldFund1 = row.value(QStringLiteral("ShldFund1")).toDouble();
    h.RecpFund1 = row.value(QStringLiteral("RecpFund1")).toDouble();
    h.RecpBankId = ReadNullableInt(row, QStringLiteral("RecpBankId"));
    h.RecpBankName = ReadText(row, QStringLiteral("RecpBankName"));
}

TDBParameters GoodsLineValues(const TGoodsLine& l) {
    return {DBParam(QStringLiteral("WareId"), l.WareId),
            DBParam(QStringLiteral("Color"), Text(l.Color)),
            DBParam(QStringLiteral("Size"), Text(l.Size)),
            DBParam(QStringLiteral("Qty"), NullableValue(l.Qty)),
            DBParam(QStringLiteral("Price"), NullableValue(l.Price)),
            DBParam(QStringLiteral("Fund"), NullableValue(l.Fund)),
            DBParam(QStringLiteral("dlNote"), Text(l.dlNote))};
}

TDBParameters TradeLineValues(const TTradeLine& l) {
    return GoodsLineValues(l) << DBParam(QStringLiteral("Price1"), NullableValue(l.Price1));
}

void ReadGoodsLine(TGoodsLine& l, const QSqlRecord& row) {
    l.dlId = row.value(QStringLiteral("dlId")).toInt();
    l.MastId = row.value(QStringLiteral("MastId")).toInt();
    l.WareId = row.value(QStringLiteral("WareId")).toInt();
    l.WareCode = ReadText(row, QStringLiteral("WareCode"));
    l.WareName = ReadText(row, QStringLiteral("WareName"));
    l.WarePartNo = ReadText(row, QStringLiteral("WarePartNo"));
    l.WareBrand = ReadText(row, QStringLiteral("WareBrand"));
    l.WarePackage = ReadText(row, QStringLiteral("WarePackage"));
    l.WareUnit = ReadText(row, QStringLiteral("WareUnit"));
    l.WareInPrice = ReadNullableFloat(row, QStringLiteral("WareInPrice"));
    l.WareOutPrice = ReadNullableFloat(row, QStringLiteral("WareOutPrice"));
    l.WareCostId = row.value(QStringLiteral("WareCostId")).toInt();
    l.Color = ReadText(row, QStringLiteral("Color"));
    l.Size = ReadText(row, QStringLiteral("Size"));
    l.Qty = ReadNullableFloat(row, QStringLiteral("Qty"));
    l.Price = ReadNullableFloat(row, QStringLiteral("Price"));
    l.Fund = ReadNullableFloat(row, QStringLiteral("Fund"));
    l.dlNote = ReadText(row, QStringLiteral("dlNote"));
}

void ReadTradeLine(TTradeLine& l, const QSqlRecord& row) {
    ReadGoodsLine(l, row);
    l.Price1 = ReadNullableFloat(row, QStringLiteral("Price1"));
    if (l.Qty && l.Price1) l.Fund1 = RoundFloat(*l.Qty * *l.Price1, 2);
}
