/*
 * Maps trade document headers and lines to named statement parameters and back from query rows.
 * The shared document and goods helpers run first, and the trade columns are added on top: the
 * partner, warehouse, type, currency, amounts and on-the-spot account for headers, and Price1 for
 * lines.
 */
#include "TradeRecords.h"

#include "core/Format.h"

namespace {
QString Text(const QString& value) { return TextValue(value); }
} // namespace

// Optional ids go through NullableValue, so an unset warehouse, type or account is written as null
// and not as 0. Amounts, tax rate and currency rate are written as they are.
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

void ReadTradeHeader(TTradeHeader& h, const QSqlRecord& row) {
    // The shared document columns are read first. The kind's person and partner name are left to
    // its own reader.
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

TDBParameters TradeLineValues(const TTradeLine& l) {
    return GoodsLineValues(l) << DBParam(QStringLiteral("Price1"), NullableValue(l.Price1));
}

void ReadTradeLine(TTradeLine& l, const QSqlRecord& row) {
    ReadGoodsLine(l, row);
    l.Price1 = ReadNullableFloat(row, QStringLiteral("Price1"));
    // Fund1 is derived only when both Qty and Price1 are present, rounded to 2 decimals: Qty 3 and
    // Price1 1.25 give 3.75.
    if (l.Qty && l.Price1) l.Fund1 = RoundFloat(*l.Qty * *l.Price1, 2);
}
