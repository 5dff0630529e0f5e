#pragma once
// The receivables window ("应收账") and the payables window ("应付款" / "应付账"). In summary
// mode it lists every customer (supplier) with the balance before the period, the movements
// of the period and the balance at its end, with a chart of the largest balances beside it; a
// row opens the partner's ledger. In ledger mode it shows one partner's ledger by goods line
// ("应收明细账") or by document ("应收对账单"); a row opens its document through the facade.

#include "ui/finance/FinanceWindows.h"
#include "ui/finance/TFinanceReportFrm.h"

#include "finance/TFundSet.h"
#include "finance/TLedgerSet.h"

#include <QDate>

class QComboBox;
class TBalanceChart;

template <TSide S> class TShldBookFrm : public TFinanceReportFrm {
public:
    using TGoodsLedger = TLedgerSet<S, TPartnerLedger::TDetail::ByGoods>;
    using TStatement = TLedgerSet<S, TPartnerLedger::TDetail::ByDocument>;

    // Summary mode.
    TShldBookFrm(QWidget* parent, TShowBill showBill);
    // Ledger mode for the partner (0 or less: none chosen) from the first to the last day
    // (invalid: the first day of this month, today).
    TShldBookFrm(QWidget* parent, int partnerId, const QDate& first, const QDate& last, TShowBill showBill);

    // Each tests the right (30 for customers, 29 for suppliers) and shows a new window; the
    // ledger runs its query at once when the partner is known.
    static TShldBookFrm* ShowSummary(QWidget* owner, TShowBill showBill);
    static TShldBookFrm* ShowLedger(QWidget* owner, int partnerId, const QDate& first, const QDate& last,
                                    TShowBill showBill);

    bool LedgerMode() const { return m_ledgerMode; }
    TFundSet<S>& Summary() { return m_summary; }
    TGoodsLedger& GoodsLedger() { return m_goods; }
    TStatement& Statement() { return m_statement; }
    // The ledger shown: 0 by goods, 1 by document.
    void ChooseReport(int index);

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TqyEdit *edtLookId1 = nullptr, *edtName1 = nullptr, *edtTel1 = nullptr;
    TComboBox* lkpClient1 = nullptr;
    QComboBox* cmbReport1 = nullptr;
    TqyDBGrid* DBGrid1;
    TBalanceChart* Chart1 = nullptr;

    void OpenLedgerClick();
    void OpenBillClick();
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    void BuildPeriod(int row);
    void BuildGrid(QWidget* holder);
    TQyClientDataSet& Ledger();

    bool m_ledgerMode;
    TShowBill m_showBill;
    TFundSet<S> m_summary;
    TGoodsLedger m_goods;
    TStatement m_statement;
    bool m_queried = false;
};

extern template class TShldBookFrm<TSide::Receivable>;
extern template class TShldBookFrm<TSide::Payable>;

using TShldinBookFrm = TShldBookFrm<TSide::Receivable>;
using TShldoutBookFrm = TShldBookFrm<TSide::Payable>;
