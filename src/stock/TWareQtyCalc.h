#pragma once
// The stock of one goods item by colour and size in every warehouse, summed over the whole
// history (carry-forwards are not used here).

#include "core/TQyClientDataSet.h"

#include <QDate>
#include <QHash>

class TWareQtyCalc : public TQyClientDataSet {
public:
    TWareQtyCalc();

    // Sums the item's movements up to the date (null: all), leaving out the lines of one stock
    // count when excludeRegulateId is above 0 (the count being edited).
    void Load(int wareId, const QDate& endDate = {}, int excludeRegulateId = 0);
    // Fills the rows with the colours and sizes of one warehouse.
    void SelectHouse(int houseId);
    // The quantity of one colour and size in a warehouse; 0 when the pair does not occur.
    double Qty(int houseId, const QString& color, const QString& size) const;

    int WareId() const { return m_wareId; }
    int HouseId() const { return m_houseId; }

    TField* ColorFld;
    TField* SizeFld;
    TField* QtyFld;

private:
    struct TPair {
        QString Color;
        QString Size;
        double Qty;
    };
    QHash<int, QList<TPair>> m_byHouse; // pairs in the order they first occur
    int m_wareId = 0;
    int m_houseId = 0;
};
