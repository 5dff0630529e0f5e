#pragma once
// The settlement lines of the receipt (payment) being edited: one row per settled sale
// (purchase) document with what it stands at, and what this document settles and allows on it.
// AsDatas reads the rows into line records; SetAsDatas replaces the rows by the records.

#include "FinanceRecords.h"
#include "TFinanceSide.h"

#include "core/TQyClientDataSet.h"

template <TSide S> class TSettlementdlSet : public TQyClientDataSet {
public:
    TSettlementdlSet();
    // Every row as a line record, in row order; a pending edit is posted first and the cursor
    // stays where it was.
    RSettlementdls AsDatas() const;
    // Empties the set, appends one row per line and moves to the first row.
    void SetAsDatas(const RSettlementdls& lines);

    // DocumentIdFld is SaleId (BuyId), DocumentCodeFld SaleCode (BuyCode), SettledFld dlRecFund
    // (dlPayFund), PersonFld Saleman (Buyman), DocumentTypeFld SaleType (TypeName).
    TField *dlIdFld, *MastIdFld, *DocumentIdFld, *DocumentCodeFld, *DocumentDateFld, *DocumentTypeFld, *PersonFld,
        *BizhongNameFld, *ShldFundFld, *RecpFundFld, *SettledFld, *dlDisFundFld, *dlNoteFld;
};

extern template class TSettlementdlSet<TSide::Receivable>;
extern template class TSettlementdlSet<TSide::Payable>;

using TReceiptdlSet = TSettlementdlSet<TSide::Receivable>;
using TPaymentdlSet = TSettlementdlSet<TSide::Payable>;
