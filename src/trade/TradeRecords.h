#pragma once
// What purchase and sale documents share: the header fields and the goods line fields, with the
// way both are bound as parameters and read back. The kinds add their person, partner name and
// lines (RBuy, RSale).

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <optional>

#include "core/TDatabase.h"

// What every document header has.
struct TDocumentHeader {
    int Id = 0; // 0 for a document not yet saved
    QString Code;
    QDateTime BizDate;
    QString Note;
    QString Billman;
    QString Checkman;    // empty when not approved
    QDateTime BillTime;  // invalid: null
    QDateTime CheckTime; // invalid: not approved
};

struct TTradeHeader : TDocumentHeader {
    std::optional<int> HouseId;
    std::optional<int> ClientId; // supplier of a purchase, customer of a sale
    std::optional<int> TypeId;
    std::optional<int> BizhongId;
    std::optional<int> RecpBankId;
    QString HouseName, TypeName, BizhongName, RecpBankName; // display only
    double ShldFund = 0;  // local currency
    double RecpFund = 0;  // local currency
    double ShldFund1 = 0; // document currency
    double RecpFund1 = 0; // document currency
    int TaxRate = 0;
    double BizhongRate = 0;
};

// What every goods line has (purchase, sale, transfer, stock count).
struct TGoodsLine {
    int dlId = 0; // below 1 for a line not yet saved
    int MastId = 0;
    int WareId = 0;
    QString WareCode, WareName, WarePartNo, WareBrand, WarePackage, WareUnit; // display only
    std::optional<double> WareInPrice, WareOutPrice;                           // display only
    int WareCostId = 0;
    QString Color;
    QString Size;
    std::optional<double> Qty;
    std::optional<double> Price; // local currency
    std::optional<double> Fund;  // local currency
    QString dlNote;
};

struct TTradeLine : TGoodsLine {
    std::optional<double> Price1; // document currency
    std::optional<double> Fund1;  // document currency, not stored
};

// Text columns are written as empty text rather than null, as the windows leave them.
inline QString TextValue(const QString& value) { return value.isNull() ? QStringLiteral("") : value; }

// The statement that loads the goods lines of a document (:MastId) from a line table with the
// goods columns, in dlId order.
QString GoodsLinesSql(const QString& lineTable);

// Code, BizDate, Note, preparer and approver with their times.
void ReadDocumentHeader(TDocumentHeader& header, const QSqlRecord& row);

// WareId, Color, Size, Qty, Price, Fund and dlNote as bound values.
TDBParameters GoodsLineValues(const TGoodsLine& line);
// Copies the stored goods line with its goods columns.
void ReadGoodsLine(TGoodsLine& line, const QSqlRecord& row);

// Header values of the insert and update statements but Code, BillTime, Billman and Id; the
// person (buyer, salesman) goes under its column name.
TDBParameters TradeHeaderValues(const TTradeHeader& header, const QString& personColumn,
                                const std::optional<int>& personId);
// Copies the stored header columns and the joined names but the kind's person and partner.
void ReadTradeHeader(TTradeHeader& header, const QSqlRecord& row);

// Line values of the insert and update statements but MastId and dlId.
TDBParameters TradeLineValues(const TTradeLine& line);
// Copies a stored line with its goods columns; Fund1 is Qty x Price1 in the money format.
void ReadTradeLine(TTradeLine& line, const QSqlRecord& row);
