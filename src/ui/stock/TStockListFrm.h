#pragma once
// The stock list window "库存报表": the stock of a warehouse on a day, sorted as the user chose
// (kept in the settings between openings), rows below zero in red. "明细" opens the stock
// ledger of the row's goods item, "属性" its property window.

#include "ui/stock/TStockReportFrm.h"

#include <memory>

class QCheckBox;
class TStockSet;
class TqyDateTimePicker;

class TStockListFrm : public TStockReportFrm {
    Q_OBJECT
public:
    explicit TStockListFrm(QWidget* parent = nullptr);
    ~TStockListFrm() override;

    TqyDateTimePicker* dtpEnd1;
    TqyEdit* edtSort1;
    QCheckBox* chkHideZero1;
    TqyDBGrid* DBGrid1;
    TStockSet& Stock() const { return *m_stock; }
    // The sort text the next query uses.
    const QString& SortText() const { return m_sort; }

    void DetailClick();
    void PropertyClick();
    void PrintClick();
    // "..." of the sort: the sort dialog over the goods fields, then a new query.
    void SortClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    // The data-set-open check of "明细" and "属性".
    bool Computed() const;

    std::unique_ptr<TStockSet> m_stock;
    QString m_sort;
    bool m_computed = false;
};
