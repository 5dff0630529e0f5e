#pragma once
// "采购报表": purchase details, document sums, settlement, day and month sums.

#include "ui/trade/TTradeReportsFrm.h"

class TBuyCondition;

class TBuyReportsFrm : public TTradeReportsFrm {
    Q_OBJECT
public:
    TBuyReportsFrm(TBillOpener opener, QWidget* parent = nullptr);
    // Requires right 36. With a condition, copies it into the details report and runs it.
    static TBuyReportsFrm* Open(QWidget* owner, TBillOpener opener, const TBuyCondition* condition = nullptr);
};
