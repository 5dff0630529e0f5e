/*
 * Shared parts of the cost-rate reports: field declaration, conditions built from Where, the
 * period's sales total, and each row's rate and share values. RateValues and Finish divide by
 * SaleFund, and use TotalBuyFund, so both must hold the period's figures before rows are built or
 * Finish is called. Each condition names its table alias (m for documents, w for goods), so the
 * statement it is added to must use those aliases.
 */
#include "TCostRateSet.h"

#include "core/Format.h"
#include "documents/DocumentLists.h"

#include <QSqlQuery>

void TCostRateSet::AddRateFields() {
    BuyFundFld = AddFieldDef<TFloatField>(QStringLiteral("BuyFund"), QStringLiteral("采购金额"), TFieldType::Float);
    CostRateFld = AddFieldDef<TFloatField>(QStringLiteral("CostRate"), QStringLiteral("成本率"), TFieldType::Float);
    CostRateCalcFld = AddFieldDef<TWideStringField>(QStringLiteral("CostRateCalc"), QStringLiteral("成本率(%)"),
                                                    TFieldType::WideString, true, 20);
    PercentFld = AddFieldDef<TWideStringField>(QStringLiteral("Percent"), QStringLiteral("比例(%)"), TFieldType::WideString, true, 20);
}

TWhereBuilder TCostRateSet::Conditions(bool sales, bool withCategory) const {
    TWhereBuilder where;
    AddPeriod(where, QStringLiteral("m.BizDate"), Where.BeginDateFld, Where.EndDateFld);
    AddIdEquals(where, QStringLiteral("m.HouseId"), Where.HouseIdFld);
    // The category condition is added only when the caller asks for it. Even then, AddCategory
    // adds nothing without a chosen category.
    if (withCategory) AddCategory(where);
    // Sales are filtered by salesman and purchases by buyer, each from its own Where field.
    AddIdEquals(where, sales ? QStringLiteral("m.SalemanId") : QStringLiteral("m.BuymanId"),
                sales ? Where.SalemanIdFld : Where.BuymanIdFld);
    return where;
}

void TCostRateSet::ReadSaleFund(const TWhereBuilder& sales) {
    // Returns count negative through the type's Sign. The goods table is joined as w so a category
    // condition can apply.
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select sum(t.Sign*d.Qty*d.Price) from sale m, saledl d, saletype t, ware w "
                                                    "where m.Id=d.MastId and m.TypeId=t.Id and d.WareId=w.Id%1")
                                         .arg(sales.AndText()),
                                     sales.Params());
    // With no matching rows the sum is null and reads as 0, which leaves every rate empty.
    SaleFund = q.next() ? RoundFloat(q.value(0).toDouble(), 4) : 0;
}

void TCostRateSet::AddCategory(TWhereBuilder& where) const {
    if (!TextSet(Where.WareClassIdFld)) return;
    where.Add(QStringLiteral("w.ClassId in (select Id from wareclass where Code like :ClassCode%1)").arg(QLatin1String(LikeEscape)),
              QStringLiteral("ClassCode"), LikeStartsWith(Where.WareClassIdFld->AsString()));
}

QVariantList TCostRateSet::RateValues(double amount) const {
    QVariant rate, rateText, percent;
    if (SaleFund != 0) {
        // For example, amount 600 with SaleFund 1000 gives rate 60.00 and text "60.00%". A rate
        // that rounds to 0 keeps an empty text.
        const double r = RoundFloat(amount / SaleFund * 100, 2);
        rate = r;
        if (r != 0) rateText = FormatFloat(QStringLiteral("0.00"), r) + u'%';
    }
    // The share is formatted from the unrounded ratio and stays empty for a zero amount.
    if (TotalBuyFund != 0 && amount != 0)
        percent = FormatFloat(QStringLiteral("0.00"), amount / TotalBuyFund * 100) + u'%';
    // In the order of AddRateFields: BuyFund, CostRate, CostRateCalc, Percent.
    return {amount, rate, rateText, percent};
}

void TCostRateSet::Finish() {
    TotalCostRate = SaleFund != 0 ? FormatFloat(QStringLiteral("0.00"), TotalBuyFund / SaleFund * 100) + u'%' : QString();
}
