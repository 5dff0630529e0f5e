#pragma once
// The operating profit summary ("经营利润汇总表"): the sales of the period with their cost of
// goods sold, every other-income and expense item, the profit in the footer and a chart of the
// profit month by month. The cost of goods sold can be recalculated from here; the status line
// says when sale lines of the period still have no cost.

#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TProfitSumset.h"

class QComboBox;
class TProfitChart;

class TProfitReportsFrm : public TFinanceReportFrm {
public:
    explicit TProfitReportsFrm(QWidget* parent = nullptr);
    // Tests right 50 and shows a new window.
    static TProfitReportsFrm* Show(QWidget* owner);

    TProfitSumset& Profit() { return m_profit; }

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    QComboBox* cmbType1;
    TComboBox *lkpClient1, *lkpSaleman1;
    TqyDBGrid* DBGrid1;
    TProfitChart* Chart1;
    QLabel* lblUncosted1;

    void PrintClick();
    // Recalculates the cost of goods sold with the window's progress bar, then queries again.
    void RecostClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    void FillWhere();

    TProfitSumset m_profit;
};
