/*
 * Describes stock counts to the generic document code and adds the count's validation and line
 * computation. The traits map RRegulate records to the regulate tables, with the booked and
 * counted quantities as extra line and size columns. ComputeLines turns each counted quantity into
 * a gain or loss against the booked stock on the document date, and prices it at the warehouse's
 * unit cost. The stock lines and the stock check read the line Qty it sets.
 */
#include "TRegulateBill.h"

#include "TStockByHouse.h"
#include "TWareQtyCalc.h"

#include "core/Format.h"
#include "core/Rights.h"
#include "core/TDisplaySettings.h"

#include "documents/TDocumentValidation.h"

const TDocumentKind& TRegulateTraits::Kind() {
    // This is built once on the first call. The header update matches only an unchecked row
    // prepared by the same Billman. The stock lines come from a single select that uses each
    // line's Qty as it stands in the counted warehouse: positive for a gain and negative for a
    // loss.
    static const TDocumentKind kind{
        .HeaderTable = QStringLiteral("regulate"),
        .LineTable = QStringLiteral("regulatedl"),
        .SizeTable = QStringLiteral("regulatedlsizes"),
        .CodePrefix = QStringLiteral("PD"),
        .CheckRight = Right::RegulateCheck,
        .LoadHeaderSql = QStringLiteral("select p.*, h1.Name as HouseName, e.Name as HandmanName from ((regulate p left "
                                        "join warehouse h1 on p.HouseId=h1.Id) left join employee e on "
                                        "p.HandmanId=e.Id) where p.Id=:Id"),
        .LoadLinesSql = GoodsLinesSql(QStringLiteral("regulatedl")),
        .InsertHeaderSql = QStringLiteral("insert into regulate(Code,BizDate,HouseId,HandmanId, Fund, Billman, "
                                          "BillTime, [Note], Id)values(:Code,:BizDate,:HouseId,:HandmanId, :Fund, "
                                          ":Billman, :BillTime, :Note, :Id)"),
        .UpdateHeaderSql = QStringLiteral("update regulate set BizDate=:BizDate,HouseId=:HouseId,HandmanId=:HandmanId,"
                                          "Fund=:Fund, [Note]=:Note where Id=:Id and Billman=:Billman and CheckTime "
                                          "is null"),
        .InsertLineSql = QStringLiteral("insert into regulatedl(MastId, WareId, Color, [Size], BookQty, ReguQty, Qty, "
                                        "Price, Fund, dlNote, dlId)values(:MastId,:WareId,:Color,:Size,:BookQty,"
                                        ":ReguQty, :Qty,:Price,:Fund,:dlNote,:dlId)"),
        // A line stays with its document: a dlId of another document updates nothing.
        .UpdateLineSql = QStringLiteral("update regulatedl set MastId=:MastId, WareId=:WareId, Color=:Color, "
                                        "[Size]=:Size, BookQty=:BookQty, ReguQty=:ReguQty, Qty=:Qty, Price=:Price, "
                                        "Fund=:Fund, dlNote=:dlNote where dlId=:dlId and MastId=:MastId"),
        .UpdateKeepsCodeAndTime = true,
        .SizeExtraColumns = {QStringLiteral("BookQty"), QStringLiteral("ReguQty")},
        .StockLinesSql = QStringLiteral("select m.HouseId, d.WareId, m.BizDate, d.Qty, d.Price, d.Fund from regulate m, "
                                        "regulatedl d where d.MastId=m.Id and m.Id=%1"),
    };
    return kind;
}

TDBParameters TRegulateTraits::HeaderValues(const RRegulate& bill) {
    // The fund is summed from the lines rather than taken from bill.Fund.
    return {DBParam(QStringLiteral("BizDate"), NullableValue(bill.BizDate)),
            DBParam(QStringLiteral("HouseId"), NullableValue(bill.HouseId)),
            DBParam(QStringLiteral("HandmanId"), NullableValue(bill.HandmanId)),
            DBParam(QStringLiteral("Fund"), LinesFund(bill.Details)), DBParam(QStringLiteral("Note"), TextValue(bill.Note))};
}

void TRegulateTraits::ReadHeader(RRegulate& bill, const QSqlRecord& row) {
    ReadDocumentHeader(bill, row);
    bill.HouseId = ReadNullableInt(row, QStringLiteral("HouseId"));
    bill.HandmanId = ReadNullableInt(row, QStringLiteral("HandmanId"));
    bill.HouseName = ReadText(row, QStringLiteral("HouseName"));
    bill.HandmanName = ReadText(row, QStringLiteral("HandmanName"));
    bill.Fund = row.value(QStringLiteral("Fund")).toDouble();
}

TDBParameters TRegulateTraits::LineValues(const RRegulatedl& line) {
    // The count's two quantities follow the shared goods parameters, and either may be null.
    return GoodsLineValues(line) << DBParam(QStringLiteral("BookQty"), NullableValue(line.BookQty))
                                 << DBParam(QStringLiteral("ReguQty"), NullableValue(line.ReguQty));
}

void TRegulateTraits::ReadLine(RRegulatedl& line, const QSqlRecord& row) {
    ReadGoodsLine(line, row);
    line.BookQty = ReadNullableFloat(row, QStringLiteral("BookQty"));
    line.ReguQty = ReadNullableFloat(row, QStringLiteral("ReguQty"));
}

QString TRegulateBill::Validate(const RRegulate& bill, bool allowDuplicateLines) {
    TDocumentValidation check;
    check.Require(bill.HouseId.has_value(), QStringLiteral("盘点仓库"));
    check.Require(bill.HandmanId.has_value(), QStringLiteral("经手人"));
    // Missing header fields are reported on their own, before the lines are looked at.
    if (check.MissingFields()) return check.Message();
    check.PreparedByOperator(bill);
    // When the shared line checks fail, their message is returned at once and the counted-quantity
    // check is skipped.
    if (!check.Lines<RRegulatedl>(bill.Details, allowDuplicateLines, {})) return check.Message();
    TBoundedFindings counted;
    for (qsizetype i = 0; i < bill.Details.size(); ++i)
        if (!bill.Details[i].ReguQty) counted.Add(QStringLiteral("\r\n明细第 %1 行盘点数量不能为空").arg(i + 1));
    check.Add(counted.Text());
    return check.Message();
}

// A line's Qty is the gain (positive) or loss (negative) the count records.
TStockIssue TRegulateTraits::StockIssue(const RRegulate& bill) { return GoodsStockIssue(bill, bill.HouseId, 1); }

void TRegulateBill::ComputeLines(RRegulate& bill) {
    const int house = bill.HouseId.value_or(0);
    TWareQtyCalc stock;
    for (RRegulatedl& line : bill.Details) {
        // The booked stock is loaded again only when the goods item differs from the previous
        // line's, so adjacent lines of one item share a load. The document's date and Id are
        // passed along.
        if (stock.WareId() != line.WareId) stock.Load(line.WareId, bill.BizDate.date(), bill.Id);
        // This is the booked quantity for this warehouse, color and size.
        const double book = stock.Qty(house, line.Color, line.Size);
        line.BookQty = book;
        // For example, a counted 8 against a booked 10 gives -2, a loss. An empty counted quantity
        // counts as 0.
        line.Qty = RoundFloat(line.ReguQty.value_or(0) - book, DisplaySettings.QtyDecimals);
        line.Price = RoundFloat(StockUnitCost(house, line.WareId), DisplaySettings.PriceDecimals);
        // The amount has the same sign as Qty, so losses give negative amounts and the header's
        // Fund below is their net sum.
        line.Fund = RoundFloat(*line.Qty * *line.Price, 2);
    }
    bill.Fund = LinesFund(bill.Details);
}
