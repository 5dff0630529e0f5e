#pragma once
// "调拨查找": transfers by period, receiving and issuing warehouse, handler, code, goods, note.

#include "ui/stock/TStockFinderFrm.h"
#include "stock/TMoveSet.h"

class TMoveFinderFrm : public TStockFinderFrm {
    Q_OBJECT
public:
    explicit TMoveFinderFrm(QWidget* parent = nullptr);
    TMoveSet& List() { return m_list; }

protected:
    void RunQuery() override;

private:
    TMoveSet m_list;
};
