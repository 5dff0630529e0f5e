/*
 * Holds the lines of a stock count in the bill grid. It converts between the data set's rows and
 * RRegulatedl records, appends goods at the counted warehouse's current unit cost, and fills the
 * current row's book quantity, gain or loss and amount. ComputeLine works on the current record
 * only. It keeps the colour and size stock in m_stock, keyed on goods item, date and document, so
 * that consecutive lines of the same item need only one read.
 */
#include "TRegulatedlSet.h"

#include "TStockByHouse.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"

TRegulatedlSet::TRegulatedlSet() : TGoodsLineSet(50) {
    // These two fields come after the goods fields and before CreateDataSet. SetAsDatas appends
    // BookQty and then ReguQty after GoodsValues, so this order must stay the same.
    BookQtyFld = Number("BookQty", QStringLiteral("账面数量"));
    ReguQtyFld = Number("ReguQty", QStringLiteral("盘点数量"));
    QtyFld->DisplayLabel = QStringLiteral("损溢数量");
    CreateDataSet();
}

RRegulatedls TRegulatedlSet::AsDatas() const {
    // Posts an edit still open in the grid so the records include it.
    PostPending();
    RRegulatedls lines;
    for (int row = 0; row < m_dataSet->RecordCount(); ++row) {
        RRegulatedl line;
        ReadGoods(m_dataSet.get(), row, line);
        const QVariant book = m_dataSet->CellValue(row, BookQtyFld->Index());
        const QVariant counted = m_dataSet->CellValue(row, ReguQtyFld->Index());
        // A null cell leaves the record's own value as it is.
        if (!book.isNull()) line.BookQty = book.toDouble();
        if (!counted.isNull()) line.ReguQty = counted.toDouble();
        lines.append(line);
    }
    return lines;
}

void TRegulatedlSet::SetAsDatas(const RRegulatedls& lines) {
    TDataSet* ds = m_dataSet.get();
    // An open edit is cancelled so it cannot be posted into the emptied set; controls stay
    // disabled while the rows are appended.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Cancel();
    ds->DisableControls();
    ds->EmptyDataSet();
    for (const RRegulatedl& line : lines)
        ds->AppendRecord(GoodsValues(line) << Real(line.BookQty) << Real(line.ReguQty));
    ds->First();
    ds->EnableControls();
}

bool TRegulatedlSet::AddWare(int wareId, int houseId) {
    if (!AppendWare(wareId)) return false;
    PriceFld->SetAsFloat(StockUnitCost(houseId, wareId));
    return true;
}

void TRegulatedlSet::ComputeLine(int houseId, const QDate& bizDate, int regulateId) {
    // Puts the current row in edit so the field writes below are accepted.
    if (m_dataSet->State() == TDataSetState::Browse) m_dataSet->Edit();
    const int wareId = WareIdFld->AsInteger();
    // The colour and size stock is read again only when the goods item or the date changes.
    if (m_stock.WareId() != wareId || m_stockDate != bizDate || m_stockDocument != regulateId) {
        // A change of count document also forces a new read.
        m_stock.Load(wareId, bizDate, regulateId);
        m_stockDate = bizDate;
        m_stockDocument = regulateId;
    }
    const double book = m_stock.Qty(houseId, ColorFld->AsString(), SizeFld->AsString());
    BookQtyFld->SetAsFloat(book);
    double qty = ReguQtyFld->AsFloat() - book;
    // The gain or loss is rounded to the quantity decimals. For example, a count of 10 against a
    // book of 9.9999999 with 2 decimals gives 0.00. Fund is then taken from the rounded quantity
    // and price: qty 3 at 12.34 gives 37.02.
    if (qty != 0) qty = RoundFloat(qty, DisplaySettings.QtyDecimals);
    QtyFld->SetAsFloat(qty);
    if (!PriceFld->IsNull()) PriceFld->SetAsFloat(RoundFloat(PriceFld->AsFloat(), DisplaySettings.PriceDecimals));
    FundFld->SetAsFloat(RoundFloat(qty * PriceFld->AsFloat(), 2));
}
