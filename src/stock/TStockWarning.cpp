#include "TStockWarning.h"

#include "TStockSet.h"
#include "TWareCalc_.h"

#include "data/TWareSet.h"

TStockWarning::TStockWarning() {
    AddStockGoodsFields(*this, 30, 30);
    StockQtyFld = AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("库存"), TFieldType::Float);
    CreateDataSet();
}

void TStockWarning::Calculate() {
    m_dataSet->EmptyDataSet();
    TWareCalc_ totals;
    totals.Load(0);
    TWareSet goods;
    goods.Load();
    goods.SetFilter(QStringLiteral("MinQty > 0 or MaxQty > 0"));
    TDataSet* ds = goods.DataSet();
    const int count = ds->RecordCount();
    int done = 0;
    m_dataSet->DisableControls();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const int wareId = goods.FieldByName(QStringLiteral("Id"))->AsInteger();
        const double qty = totals.Totals(wareId).Qty;
        const double minQty = goods.MinQtyFld->AsFloat(), maxQty = goods.MaxQtyFld->AsFloat();
        if ((minQty > 0 && minQty > qty) || (maxQty > 0 && qty > maxQty))
            m_dataSet->AppendRecord(StockGoodsValues(goods) << qty);
        Progress(count, ++done);
    }
    m_dataSet->EnableControls();
    m_dataSet->First();
}
