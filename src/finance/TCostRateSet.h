#pragma once
// What the purchase cost rate by category and by goods item share: how much was bought in the
// period as a percentage of what was sold (sales net of returns at sale price), and each row's
// share of all purchases. With no sales every cost rate stays empty.

#include "TCostRateWhere.h"

#include "core/TQyClientDataSet.h"
#include "documents/TWhereBuilder.h"

class TCostRateSet : public TQyClientDataSet {
public:
    TCostRateWhere Where;
    TField *BuyFundFld, *CostRateFld, *CostRateCalcFld, *PercentFld;
    // Kept after Query: all purchases and all sales of the period, and the first as a
    // percentage of the second ("60.00%", empty without sales).
    double TotalBuyFund = 0, SaleFund = 0;
    QString TotalCostRate;

    // Fills the rows and the totals from Where; returns the elapsed milliseconds.
    virtual double Query() = 0;

protected:
    // Declares BuyFund, CostRate, CostRateCalc and Percent, in this order.
    void AddRateFields();
    // The period and warehouse conditions on m.* (and, when the category is asked for and
    // withCategory, goods w.* of that category subtree), plus the salesman for sales or the
    // buyer for purchases.
    TWhereBuilder Conditions(bool sales, bool withCategory) const;
    // Goods (as w) of the chosen category's subtree, when one is chosen.
    void AddCategory(TWhereBuilder& where) const;
    // Reads SaleFund with the sale conditions (joined to the goods as w).
    void ReadSaleFund(const TWhereBuilder& sales);
    // The rate columns of a row of the amount bought, in field order from BuyFund.
    QVariantList RateValues(double amount) const;
    // TotalCostRate from TotalBuyFund and SaleFund.
    void Finish();
};
