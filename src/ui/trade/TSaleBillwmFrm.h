#pragma once
// The sale window of the foreign-trade edition ("销货单").

#include "ui/trade/TSaleFinderFrm.h"
#include "ui/trade/TSalePriceFrm.h"
#include "ui/trade/TTradeBillFrm.h"
#include "trade/TSaleBill.h"
#include "trade/TSaledlSet.h"

struct TSaleWindowKind {
    using Record = RSale;
    using Bill = TSaleBill;
    using LineSet = TSaledlSet;
    using ListSet = TSaleSet;
    using Details = TSaleDetails;
    using Finder = TSaleFinderFrm;
    using PriceFrm = TSalePriceFrm;
    static TBillWindowInfo Info();
    static std::optional<int>& Person(RSale& r) { return r.SalemanId; }
    static const std::optional<int>& Person(const RSale& r) { return r.SalemanId; }
    static QString& PersonName(RSale& r) { return r.SalemanName; }
    static QString& PartnerName(RSale& r) { return r.ClientName; }
    static void SetPartner(TSaleCondition& c, int clientId) { c.xClientIdFld->SetValue(clientId); }
};

class TSaleBillwmFrm : public TTradeBillFrm<TSaleWindowKind> {
    Q_OBJECT
public:
    explicit TSaleBillwmFrm(QWidget* parent = nullptr);
    // "成本说明" of the line menu: how the current saved line's cost was made.
    QAction* CostExplainAction1;
    // Requires right 17; creates the window, loads the document (0 or less: the latest one) and
    // shows it; false when no document was found (the window then shows nothing, state 3).
    static bool Open(QWidget* owner, int id, TSaleBillwmFrm** window = nullptr);
};
