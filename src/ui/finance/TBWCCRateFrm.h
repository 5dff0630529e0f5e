#pragma once
// The purchase cost rate ("成本率报表"): what was bought in the period as a percentage of what
// was sold, by goods category ("成本率货品类别报表") or by goods item ("成本率货品报表"). Each
// report makes its set and grid when first chosen; the sales total, the total cost rate and
// the total bought go under the grid.

#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TWareClassCostRateSet.h"
#include "finance/TWareCostRateSet.h"

#include <functional>
#include <memory>

class QComboBox;
class TProjRep;
class QStackedWidget;

class TBWCCRateFrm : public TFinanceReportFrm {
public:
    explicit TBWCCRateFrm(QWidget* parent = nullptr);
    // Tests right 51 and shows a new window.
    static TBWCCRateFrm* Show(QWidget* owner);

    // 0 by category, 1 by goods item.
    void ChooseReport(int index);
    // The chosen report's set and grid.
    TCostRateSet* CurrentSet() const;
    TqyDBGrid* CurrentGrid() const;

    QComboBox* cmbReport1;
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TComboBox *lkpBuyman1, *lkpSaleman1;
    QLabel* lblSaleFund1;

    void PrintClick();
    // The chosen report's rows and variables: the period, the conditions' texts and the totals.
    void FillReport(TProjRep& report);
    // The print group of the chosen report.
    int ReportGroup() const;

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    struct TReport {
        std::unique_ptr<TCostRateSet> Set;
        TqyDBGrid* Grid = nullptr;
    };
    void FillWhere(TCostRateWhere& where) const;
    double RunSet();

    QStackedWidget* m_grids;
    TReport m_reports[2];
};
