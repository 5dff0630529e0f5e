#pragma once
// The rules purchases and sales share: the checks before saving and what a document does to
// the stock of its warehouse.

#include "TradeRecords.h"

#include "documents/DocumentStockCheck.h"
#include "documents/TDocumentValidation.h"

// The Sign of the type (buytype or saletype): 1 normal, -1 return; 1 for an unknown type.
int TradeTypeSign(const QString& typeTable, const std::optional<int>& typeId);

// Money paid on the spot must name the account it went through, or no account balance would
// ever show it.
template <class Bill> bool OnTheSpotReachesAccount(const Bill& bill) {
    return bill.RecpFund1 == 0 || bill.RecpBankId.has_value();
}
inline QString OnTheSpotWithoutAccount() { return QStringLiteral("\r\n有现结金额时必须选择现结帐户"); }

// Required fields in the window's order (type, partner, warehouse, person, currency), then the
// rate, the lines, their quantities and repeated goods items (always checked for these kinds).
template <class Bill>
QString ValidateTrade(const Bill& bill, const QString& partnerCaption, bool hasPerson, const QString& personCaption) {
    TDocumentValidation check;
    check.Require(bill.TypeId.has_value(), QStringLiteral("类型"));
    check.Require(bill.ClientId.has_value(), partnerCaption);
    check.Require(bill.HouseId.has_value(), QStringLiteral("仓库"));
    check.Require(hasPerson, personCaption);
    check.Require(bill.BizhongId.has_value(), QStringLiteral("币种"));
    if (check.MissingFields()) return check.Message();
    if (!(bill.BizhongRate > 0)) check.Add(QStringLiteral("\r\n汇率必须大于0"));
    if (!OnTheSpotReachesAccount(bill)) check.Add(OnTheSpotWithoutAccount());
    using Line = typename decltype(bill.Details)::value_type;
    check.template Lines<Line>(bill.Details, false, [](const Line& line) { return line.Qty && *line.Qty > 0; });
    return check.Message();
}
