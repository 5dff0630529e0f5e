#pragma once
// The lines of a stock count in the bill grid, with the line values the window asks for: the
// book quantity of the line's colour and size on the count's date and the gain or loss.

#include "RRegulate.h"
#include "TGoodsLineSet.h"
#include "TWareQtyCalc.h"

class TRegulatedlSet : public TGoodsLineSet {
public:
    TRegulatedlSet();

    RRegulatedls AsDatas() const;
    void SetAsDatas(const RRegulatedls& lines);

    // Appends the goods item at its unit cost in the counted warehouse; false when there is no
    // such item.
    bool AddWare(int wareId, int houseId);
    // The current line's BookQty (the warehouse's stock of the line's colour and size on the
    // count's date, without the lines of the count itself), Qty = ReguQty - BookQty, Price in
    // the price format and Fund = Qty x Price in the money format.
    void ComputeLine(int houseId, const QDate& bizDate, int regulateId);

    TField* BookQtyFld;
    TField* ReguQtyFld;

private:
    TWareQtyCalc m_stock;
    QDate m_stockDate;
    int m_stockDocument = -1;
};
