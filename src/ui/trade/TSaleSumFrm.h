#pragma once
// "销售汇总": the sales cross-tabs by customer, salesman, goods, category, district, warehouse
// and year.

#include "ui/trade/TTradeSumFrm.h"

class TSaleSumFrm : public TTradeSumFrm {
    Q_OBJECT
public:
    explicit TSaleSumFrm(QWidget* parent = nullptr);
    // Opens maximised.
    static TSaleSumFrm* Open(QWidget* owner);
};
