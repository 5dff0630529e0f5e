/*
 * Reads one row of a document's line view into a goods line record. Each column is found through
 * the field pointer the line set assigned, so all eighteen pointers must be set before ReadGoods
 * runs. Prices, quantity and fund go through Real, so an empty cell stays without a value instead
 * of becoming 0.
 */
#include "TGoodsLineFields.h"

void TGoodsLineFields::ReadGoods(const TDataSet* ds, int row, TGoodsLine& l) const {
    // Cells are addressed by the field's column index in the view, not by name.
    auto cell = [&](TField* f) { return ds->CellValue(row, f->Index()); };
    l.dlId = cell(dlIdFld).toInt();
    l.MastId = cell(MastIdFld).toInt();
    l.WareId = cell(WareIdFld).toInt();
    l.WareCode = cell(WareCodeFld).toString();
    l.WareName = cell(WareNameFld).toString();
    l.WarePartNo = cell(WarePartNoFld).toString();
    l.WareBrand = cell(WareBrandFld).toString();
    l.WarePackage = cell(WarePackageFld).toString();
    l.WareUnit = cell(WareUnitFld).toString();
    // A NULL price comes back as no value, which keeps an unpriced line apart from a line priced
    // at 0.
    l.WareInPrice = Real(cell(WareInPriceFld));
    l.WareOutPrice = Real(cell(WareOutPriceFld));
    l.WareCostId = cell(WareCostIdFld).toInt();
    l.Color = cell(ColorFld).toString();
    l.Size = cell(SizeFld).toString();
    l.Qty = Real(cell(QtyFld));
    l.Price = Real(cell(PriceFld));
    l.Fund = Real(cell(FundFld));
    l.dlNote = cell(dlNoteFld).toString();
}
