#pragma once
// "采购汇总": the purchase cross-tabs by supplier, buyer, goods, category and year.

#include "ui/trade/TTradeSumFrm.h"

class TBuySumFrm : public TTradeSumFrm {
    Q_OBJECT
public:
    explicit TBuySumFrm(QWidget* parent = nullptr);
    // Opens maximised.
    static TBuySumFrm* Open(QWidget* owner);
};
