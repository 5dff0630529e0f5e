#pragma once
// The list of commission documents with their salesman and formula names, for the finder and
// for printing one document.

#include "TSalemancutWhere.h"

#include "core/TRecordSet.h"

class TSalemancutSet : public TRecordSet {
public:
    TSalemancutSet();
    using TRecordSet::Open;
    TSalemancutWhere& Where() { return m_where; }
    // Opens the list with the current conditions, by date and Id; returns the row count.
    int Query();

    TField *IdFld, *CodeFld, *BizDateFld, *SalemanIdFld, *CutfundFld;

private:
    TSalemancutWhere m_where;
};
