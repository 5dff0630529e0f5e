#pragma once
// The account balance window ("账户余额表"): every cash and bank account whose name contains
// the filter, with its balance over all documents; a row opens the account's ledger.

#include "ui/finance/FinanceWindows.h"
#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TBankFundSet.h"

class TBankFundSetFrm : public TFinanceReportFrm {
public:
    static constexpr int Right = 31, Layout = 257, ReportGroup = 52;

    // showBill reaches the ledger windows opened from here.
    TBankFundSetFrm(QWidget* parent, TShowBill showBill);
    // Tests the right and shows a new window.
    static TBankFundSetFrm* ShowNew(QWidget* owner, TShowBill showBill);

    TBankFundSet& Funds() { return m_funds; }

    TqyEdit* edtName1;
    TqyDBGrid* DBGrid1;

    void OpenBookClick();
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    TShowBill m_showBill;
    TBankFundSet m_funds;
};
