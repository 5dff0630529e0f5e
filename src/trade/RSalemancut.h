#pragma once
// The commission document as a value record: a salesman's sales (one line per sale document),
// their three totals, the formula and the commission it gave. The caller owns it.

#include "documents/DocumentRecords.h"

#include <QList>
#include <optional>

// A commission formula: an expression over 总销售额, 总销售量 and 销售单数 (see TSalemancutBill::Evaluate).
struct RSalecutFormula {
    int Id = 0; // 0 for a formula not yet saved
    QString Name;
    QString Expression;
    QString Notex;
};

// One sale on the document. Only SaleId is stored; the rest is read from the sale: amounts in
// local currency (ShldFund, RecpFund) and in the sale's currency (…1), and the quantity, all
// signed by the sale's type so that a return counts against the commission.
struct RSalemancutdl {
    int dlId = 0; // below 1 for a line not yet saved
    int MastId = 0;
    int SaleId = 0;
    QString SaleCode;
    QDateTime SaleDate;
    QString SalemanName, BizhongName;
    double Qty = 0;
    double ShldFund = 0, ShldFund1 = 0;
    double RecpFund = 0, RecpFund1 = 0;
    QString dlNote; // the sale's note
};
using RSalemancutdls = QList<RSalemancutdl>;

struct RSalemancut : TDocumentHeader {
    std::optional<int> SalemanId;
    QString SalemanName; // display only
    std::optional<double> Fundt, Qtyt, Billt;
    std::optional<int> FormulaId;
    QString FormulaName; // display only
    std::optional<double> Cutfund;
    RSalemancutdls Details; // in dlId order
};
