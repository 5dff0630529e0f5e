#pragma once
// The purchase window of the foreign-trade edition ("采购单").

#include "ui/trade/TBuyFinderFrm.h"
#include "ui/trade/TBuyPriceFrm.h"
#include "ui/trade/TTradeBillFrm.h"
#include "trade/TBuyBill.h"
#include "trade/TBuydlSet.h"

struct TBuyWindowKind {
    using Record = RBuy;
    using Bill = TBuyBill;
    using LineSet = TBuydlSet;
    using ListSet = TBuySet;
    using Details = TBuyDetails;
    using Finder = TBuyFinderFrm;
    using PriceFrm = TBuyPriceFrm;
    static TBillWindowInfo Info();
    static std::optional<int>& Person(RBuy& r) { return r.BuymanId; }
    static const std::optional<int>& Person(const RBuy& r) { return r.BuymanId; }
    static QString& PersonName(RBuy& r) { return r.BuymanName; }
    static QString& PartnerName(RBuy& r) { return r.SupplierName; }
    static void SetPartner(TBuyCondition& c, int supplierId) { c.xSupplierIdFld->SetValue(supplierId); }
};

class TBuyBillwmFrm : public TTradeBillFrm<TBuyWindowKind> {
    Q_OBJECT
public:
    explicit TBuyBillwmFrm(QWidget* parent = nullptr) : TTradeBillFrm(parent) {}
    // Creates the window, loads the document (0 or less: the latest one) and shows it; false
    // when no document was found (the window then shows nothing, state 3).
    static bool Open(QWidget* owner, int id, TBuyBillwmFrm** window = nullptr);
};
