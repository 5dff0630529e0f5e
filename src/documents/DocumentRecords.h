#pragma once
// What every document kind shares: the header fields and the goods line fields, with the way
// both are bound as parameters and read back. The kinds add their own columns.

#include "core/Format.h"
#include "core/NullableValues.h"
#include "core/TDatabase.h"

#include <QDateTime>
#include <QSqlRecord>
#include <QString>
#include <optional>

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
    // The save's own key, made at the first attempt and kept until a save succeeds: a save
    // again after a dropped connection finds the document the first attempt committed.
    QString SaveKey;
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

// The amount of a document's goods lines: the sum of their Fund, to the cent. A header's total is
// this sum whoever builds the record.
template <class Lines> double LinesFund(const Lines& lines) {
    double total = 0;
    for (const auto& line : lines) total += line.Fund.value_or(0);
    return RoundFloat(total, 2);
}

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
