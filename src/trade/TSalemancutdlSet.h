#pragma once
// The lines of one commission document for the bill grid (read-only: one row per sale).
// AsDatas reads the rows into line records; SetAsDatas replaces the rows by the lines.

#include "RSalemancut.h"

#include "core/TQyClientDataSet.h"

class TSalemancutdlSet : public TQyClientDataSet {
public:
    // foreignTrade: the currency column is shown (the foreign-trade edition).
    explicit TSalemancutdlSet(bool foreignTrade = true);
    RSalemancutdls AsDatas() const;
    // Empties the set, appends one row per line and moves to the first row.
    void SetAsDatas(const RSalemancutdls& lines);
    // Appends one row and moves to it.
    void Append(const RSalemancutdl& line);

    TField *dlIdFld, *MastIdFld, *SaleIdFld, *SaleCodeFld, *SaleDateFld, *SalemanNameFld, *BizhongNameFld, *QtyFld,
        *ShldFundFld, *ShldFund1Fld, *RecpFundFld, *RecpFund1Fld, *dlNoteFld;
};
