/*
 * Keeps a transfer's lines in the grid's data set and converts them to and from RMovedl records.
 * New rows are priced at the issuing warehouse's unit cost.
 */
#include "TMovedlSet.h"

#include "TStockByHouse.h"

#include "core/Format.h"

TMovedlSet::TMovedlSet() : TGoodsLineSet(250) { CreateDataSet(); }

RMovedls TMovedlSet::AsDatas() const {
    // Posting first puts the row being edited into the result.
    PostPending();
    RMovedls lines;
    for (int row = 0; row < m_dataSet->RecordCount(); ++row) {
        RMovedl line;
        ReadGoods(m_dataSet.get(), row, line);
        lines.append(line);
    }
    return lines;
}

void TMovedlSet::SetAsDatas(const RMovedls& lines) {
    TDataSet* ds = m_dataSet.get();
    // An unposted edit is discarded rather than saved, because every row is about to be replaced.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Cancel();
    ds->DisableControls();
    ds->EmptyDataSet();
    for (const RMovedl& line : lines) ds->AppendRecord(GoodsValues(line));
    ds->First();
    ds->EnableControls();
}

bool TMovedlSet::AddWare(int wareId, int outHouseId) {
    if (!AppendWare(wareId)) return false;
    PriceFld->SetAsFloat(StockUnitCost(outHouseId, wareId));
    return true;
}

void TMovedlSet::ComputeLine() {
    if (m_dataSet->State() == TDataSetState::Browse) m_dataSet->Edit();
    // For example, 3 × 0.333 gives 0.999, which is stored as 1.00.
    FundFld->SetAsFloat(RoundFloat(QtyFld->AsFloat() * PriceFld->AsFloat(), 2));
}
