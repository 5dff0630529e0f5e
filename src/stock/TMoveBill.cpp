/*
 * Describes transfers to the generic document code and adds two steps of its own. The traits give
 * the tables, the SQL and the mappings between RMove records and rows, which TDocumentBill uses to
 * load, insert, update and check stock. Validate returns the messages that block a save.
 * PriceLines sets each line's price from the issuing warehouse's current unit cost and recomputes
 * the amounts.
 */
#include "TMoveBill.h"

#include "TStockByHouse.h"

#include "core/Format.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"
#include "documents/TDocumentValidation.h"

const TDocumentKind& TMoveTraits::Kind() {
    // This is a function-local static, built once on the first call and shared by every transfer.
    // The header update matches only a row prepared by the same Billman and not yet checked, so a
    // checked transfer is left unchanged. The stock lines list each line twice: once with a
    // negative quantity in the issuing warehouse and once with a positive quantity in the
    // receiving warehouse, with %1 replaced by the document id.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("move"),
        .LineTable = QStringLiteral("movedl"),
        .SizeTable = QStringLiteral("movedlsizes"),
        .CodePrefix = QStringLiteral("DB"),
        .CheckRight = Right::MoveCheck,
        .LoadHeaderSql = QStringLiteral("select p.*, h1.Name as InName, h2.Name as OutName, e.Name as HandmanName from "
                                        "(((move p left join warehouse h1 on p.InId=h1.Id) left join warehouse h2 on "
                                        "p.OutId=h2.Id) left join employee e on p.HandmanId=e.Id) where p.Id=:Id"),
        .LoadLinesSql = GoodsLinesSql(QStringLiteral("movedl")),
        .InsertHeaderSql = QStringLiteral("insert into move(Code,BizDate,InId,OutId,HandmanId, WareFund, Billman, "
                                          "BillTime, [Note], Id)values(:Code,:BizDate,:InId,:OutId,:HandmanId, :Fund, "
                                          ":Billman, :BillTime, :Note, :Id)"),
        .UpdateHeaderSql = QStringLiteral("update move set BizDate=:BizDate,InId=:InId,OutId=:OutId,HandmanId=:HandmanId,"
                                          "WareFund=:Fund, [Note]=:Note where Id=:Id and Billman=:Billman and "
                                          "CheckTime is null"),
        .InsertLineSql = QStringLiteral("insert into movedl(MastId, WareId, Color, [Size], Qty, Price, Fund, dlNote, "
                                        "dlId)values(:MastId,:WareId,:Color,:Size,:Qty,:Price,:Fund,:dlNote,:dlId)"),
        // A line stays with its document: a dlId of another document updates nothing.
        .UpdateLineSql = QStringLiteral("update movedl set MastId=:MastId, WareId=:WareId, Color=:Color, [Size]=:Size, "
                                        "Qty=:Qty, Price=:Price, Fund=:Fund, dlNote=:dlNote where dlId=:dlId and "
                                        "MastId=:MastId"),
        .UpdateKeepsCodeAndTime = true,
        .StockLinesSql = QStringLiteral("select m.OutId, d.WareId, m.BizDate, -d.Qty, d.Price, d.Fund from move m, "
                                        "movedl d where d.MastId=m.Id and m.Id=%1 union all select m.InId, d.WareId, "
                                        "m.BizDate, d.Qty, d.Price, d.Fund from move m, movedl d where d.MastId=m.Id "
                                        "and m.Id=%1"),
    };
    return kind;
}

TDBParameters TMoveTraits::HeaderValues(const RMove& bill) {
    // The stored fund is summed from the lines rather than taken from bill.Fund, so the header
    // always matches the lines it is saved with.
    return {DBParam(QStringLiteral("BizDate"), NullableValue(bill.BizDate)),
            DBParam(QStringLiteral("InId"), NullableValue(bill.InId)),
            DBParam(QStringLiteral("OutId"), NullableValue(bill.OutId)),
            DBParam(QStringLiteral("HandmanId"), NullableValue(bill.HandmanId)),
            DBParam(QStringLiteral("Fund"), LinesFund(bill.Details)), DBParam(QStringLiteral("Note"), TextValue(bill.Note))};
}

void TMoveTraits::ReadHeader(RMove& bill, const QSqlRecord& row) {
    ReadDocumentHeader(bill, row);
    bill.InId = ReadNullableInt(row, QStringLiteral("InId"));
    bill.OutId = ReadNullableInt(row, QStringLiteral("OutId"));
    bill.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    bill.InName = ReadText(row, QStringLiteral("InName"));
    bill.OutName = ReadText(row, QStringLiteral("OutName"));
    bill.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    // The header's amount column is WareFund here, unlike the stock count's Fund.
    bill.Fund = row.value(QStringLiteral("WareFund")).toDouble();
}

TDBParameters TMoveTraits::LineValues(const RMovedl& line) { return GoodsLineValues(line); }
void TMoveTraits::ReadLine(RMovedl& line, const QSqlRecord& row) { ReadGoodsLine(line, row); }

QString TMoveBill::Validate(const RMove& bill, bool allowDuplicateLines) {
    TDocumentValidation check;
    // Each Require only collects a missing field. The early return below reports all of them at
    // once, before any other check runs.
    check.Require(bill.OutId.has_value(), QStringLiteral("调出仓库"));
    check.Require(bill.InId.has_value(), QStringLiteral("调入仓库"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    // Both warehouses are set by this point, so this compares two ids. The message starts with a
    // line break, like the other findings.
    if (bill.InId == bill.OutId) check.Add(QStringLiteral("\r\n调入与调出不能是同一个仓库"));
    // A line passes only if it has a quantity above zero; a missing or zero quantity fails it.
    check.Lines<RMovedl>(bill.Details, allowDuplicateLines,
                         [](const RMovedl& line) { return line.Qty && *line.Qty > 0; });
    return check.Message();
}

// The -1 makes the lines' quantities leave the issuing warehouse, which is the warehouse checked
// for negative stock.
TStockIssue TMoveTraits::StockIssue(const RMove& bill) { return GoodsStockIssue(bill, bill.OutId, -1); }

void TMoveBill::PriceLines(RMove& bill) {
    for (RMovedl& line : bill.Details) {
        // An unset issuing warehouse is looked up as 0. The price is rounded to the configured
        // price decimals before the amount is computed from it.
        line.Price = RoundFloat(StockUnitCost(bill.OutId.value_or(0), line.WareId), DisplaySettings.PriceDecimals);
        // For example, a price of 3.46 and a quantity of 3 give 10.38; a missing quantity gives 0.
        line.Fund = RoundFloat(*line.Price * line.Qty.value_or(0), 2);
    }
    // The header sum is taken only after every line has been priced.
    bill.Fund = LinesFund(bill.Details);
}
