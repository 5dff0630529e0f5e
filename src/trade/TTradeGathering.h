#pragma once
// The settlement of purchase or sale documents, one row per document in its own currency:
// the amount due (ShldFund), what was settled on the spot (XianJieFund), what later payments
// or receipts settled and allowed as discount, and the balance left:
//     BalanceFund = ShldFund - XianJieFund - settled - DiscountFund
// All five are kept as money to four decimals. Returns count negative.
//
// The pickers of the settlement documents read this set as it is: their partner and period in
// the condition, OnlyUnsettled for the documents still open, ExceptSettlement for the document
// being edited (its own lines do not count as settled yet).

#include "documents/TWhereBuilder.h"

#include "core/TQyClientDataSet.h"

class TTradeGathering : public TQyClientDataSet {
public:
    // Keeps only the rows with a balance (BalanceFund <> 0), or shows all again.
    void OnlyUnsettled(bool only);
    // The receipt or payment (or commission) document whose lines are left out of the settled
    // sums; 0 leaves none out.
    int ExceptSettlement = 0;

    TField *IdFld, *CodeFld, *BizDateFld, *ShldFundFld, *XianJieFundFld, *SettledFundFld, *DiscountFundFld,
        *BalanceFundFld;

protected:
    struct TSettlement {
        QString lines;     // receiptdl or paymentdl
        QString header;    // receipt or payment
        QString documentId; // SaleId or BuyId
        QString settled;   // dlRecFund or dlPayFund
    };
    // Runs the header statement (its columns named as the fields, ShldFund and XianJieFund
    // included) and the settled sums, and fills the rows.
    void Fill(const QString& headerSql, const TDBParameters& params, const TSettlement& settlement);
    // The "m.Id in (lines ...)" clauses of the goods conditions, for a header statement.
    static void AddGoodsClauses(TWhereBuilder& where, const QString& linesTable, const TField* wareId,
                                const TField* wareClass, const TField* code, const TField* lookId,
                                const TField* name);
    TField* AddMoneyField(const QString& name, const QString& label);
};
