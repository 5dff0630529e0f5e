#pragma once
// "销售报表": sale details, document sums with profit, settlement, day and month sums.

#include "ui/trade/TTradeReportsFrm.h"

class TSaleReportsFrm : public TTradeReportsFrm {
    Q_OBJECT
public:
    TSaleReportsFrm(TBillOpener opener, QWidget* parent = nullptr);
    // Requires right 37.
    static TSaleReportsFrm* Open(QWidget* owner, TBillOpener opener);
};
