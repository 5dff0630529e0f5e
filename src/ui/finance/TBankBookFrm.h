#pragma once
// The cash and bank ledger window ("现金银行对账单"): one account's documents between two days
// with the running balance. A row opens its document through the facade; the menu also opens
// the other income, expense and transfer windows at their newest documents.

#include "ui/finance/FinanceWindows.h"
#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TBankBook.h"

class TProjRep;

class TBankBookFrm : public TFinanceReportFrm {
public:
    static constexpr int Right = 31, Layout = 258, ReportGroup = 53;

    TBankBookFrm(QWidget* parent, TShowBill showBill);
    // Tests the right and shows a new window on the account (-1: the last of the list), this
    // month's ledger queried at once.
    static TBankBookFrm* ShowFor(QWidget* owner, int bankId, TShowBill showBill);

    TBankBook& Book() { return m_book; }

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TComboBox* lkpBank1;
    TqyDBGrid* DBGrid1;

    void OpenBillClick();
    void PrintClick();
    // The ledger and the report variables: the account's name and the period.
    void FillReport(TProjRep& report);

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    TShowBill m_showBill;
    TBankBook m_book;
};
