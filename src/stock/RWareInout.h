#pragma once
// One movement line of a warehouse (a purchase, sale, transfer or stock-count line, or a layer
// of the carry-forward the replay starts from), and what the costing engine computed for it.

#include <QDate>
#include <QString>

// Bill types of the movement lines.
namespace BillType {
constexpr int Buy = 0;
constexpr int Sale = 1;
constexpr int Move = 4;
constexpr int Regulate = 5;
} // namespace BillType

struct RWareInout {
    double Qty = 0;   // into the warehouse positive, out negative
    double Price = 0; // the line's unit price; carry rows: the layer's unit cost
    double Fund = 0;  // the line's amount, unsigned; carry rows: Qty x Price
    QDate BizDate;    // null for carry rows
    QString Brief;
    double Cost = 0;       // computed by the engine
    double StoredCost = 0; // the sale line's cost as stored
    bool HasStoredCost = false;
    bool IsSale = false; // sales and sale returns
    int dlId = 0;
    int WareId = 0;
    int HouseId = 0;
    double BalanceQty = 0;
    double UnitCost = 0;
    double BalanceFund = 0;
    int BillId = 0;
    int BillType = 0;
    QString BillCode;
    int Ord = 0; // receipts 0, issues 1 on the same day
    int Seq = 0; // carry rows: the order the layers were written in
    int Sign = 1; // purchases and sales: the document type's sign (returns -1)
};
