/*
 * Declares the columns of one movement line and fills them from the SQL that TMovementQuery
 * builds, either for a whole warehouse up to a date or for one goods item. AsData then copies the
 * current row into an RWareInout. Dates and the stored cost are handled specially, so that a null
 * value in those columns stays distinguishable from a real value.
 */
#include "TWareInoutSet.h"

#include "TMovementQuery.h"

TWareInoutSet::TWareInoutSet() {
    BriefFld = AddField<TWideStringField>(QStringLiteral("Brief"), QStringLiteral("摘要"), true, 10);
    QtyFld = AddField<TFloatField>(QStringLiteral("Qty"), QStringLiteral("数量"));
    PriceFld = AddField<TFloatField>(QStringLiteral("Price"), QStringLiteral("单价"));
    FundFld = AddField<TFloatField>(QStringLiteral("Fund"), QStringLiteral("金额"));
    WareIdFld = AddField<TIntegerField>(QStringLiteral("WareId"), {}, false);
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    HouseIdFld = AddField<TIntegerField>(QStringLiteral("HouseId"), {}, false);
    IsSaleFld = AddField<TIntegerField>(QStringLiteral("IsSale"), {}, false);
    CostFld = AddField<TFloatField>(QStringLiteral("Cost"), QStringLiteral("成本"));
    dlIdFld = AddField<TIntegerField>(QStringLiteral("dlId"), QStringLiteral("DetailId"), false);
    BillIdFld = AddField<TIntegerField>(QStringLiteral("BillId"), {}, false);
    BillCodeFld = AddField<TWideStringField>(QStringLiteral("BillCode"), QStringLiteral("单号"), true, 20);
    BillTypeFld = AddField<TIntegerField>(QStringLiteral("BillType"), {}, false);
}

int TWareInoutSet::LoadHouse(int houseId, const QDate& endDate) {
    // Returns Open's own result. The endDate is passed unchanged to TMovementQuery::OfHouse, which
    // decides how an invalid date is treated.
    return Open(TMovementQuery::OfHouse(houseId, endDate).Sql());
}

int TWareInoutSet::LoadWare(int houseId, int wareId) {
    // OfWares takes a list of goods ids, so the single id is wrapped in a one-element list.
    return Open(TMovementQuery::OfWares(houseId, {wareId}).Sql());
}

RWareInout TWareInoutSet::AsData() const {
    RWareInout line;
    line.Brief = BriefFld->AsString();
    line.Qty = QtyFld->AsFloat();
    line.Price = PriceFld->AsFloat();
    line.Fund = FundFld->AsFloat();
    line.WareId = WareIdFld->AsInteger();
    // A null BizDate becomes an invalid QDate rather than whatever AsDate yields for a null field.
    line.BizDate = BizDateFld->IsNull() ? QDate() : BizDateFld->AsDate();
    line.HouseId = HouseIdFld->AsInteger();
    // Only the stored value 1 marks a sale; 0 and every other value give false.
    line.IsSale = IsSaleFld->AsInteger() == 1;
    // HasStoredCost keeps the null test, so callers can tell a missing cost apart from a stored
    // figure, whatever AsFloat returns for null.
    line.HasStoredCost = !CostFld->IsNull();
    line.StoredCost = CostFld->AsFloat();
    line.dlId = dlIdFld->AsInteger();
    line.BillId = BillIdFld->AsInteger();
    line.BillCode = BillCodeFld->AsString();
    line.BillType = BillTypeFld->AsInteger();
    return line;
}
