#pragma once
// The expense query window ("费用查询"): the expense documents of a period, an expense item,
// a handler and a customer; a row opens its expense document through the facade.

#include "ui/finance/FinanceWindows.h"
#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TCashListSet.h"

class TOutlayListFrm : public TFinanceReportFrm {
public:
    static constexpr int Layout = 264, ReportGroup = 56, OutlayBillType = 11;

    TOutlayListFrm(QWidget* parent, TShowBill showBill);
    // Shows a new window (the list needs no right).
    static TOutlayListFrm* ShowNew(QWidget* owner, TShowBill showBill);

    TOutlaySet& List() { return m_list; }

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    // The party is a customer: the expense document names a customer.
    TComboBox *lkpItem1, *lkpHandman1, *lkpClient1;
    TqyDBGrid* DBGrid1;

    void OpenBillClick();
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    void ResetLists();

    TShowBill m_showBill;
    TOutlaySet m_list;
};
