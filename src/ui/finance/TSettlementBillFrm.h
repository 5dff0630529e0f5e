#pragma once
// The receipt ("收款单") and payment ("付款单") windows: money from a customer (to a supplier)
// into (out of) an account, settling sales (purchases) line by line, plus an advance and other
// money; "合计" is their sum. "选择单据" (also Enter past the last line, or F2) picks documents
// that still have a balance; "调出单据" opens a line's document and "收款过程" ("付款过程") its
// settlement trail.

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/finance/FinanceWindows.h"
#include "ui/finance/TFinanceDocFrm.h"
#include "ui/finance/TSettlementPickFrm.h"

#include "finance/TSettlementBill.h"
#include "finance/TSettlementdlSet.h"

#include <QPointer>

template <TSide S>
class TSettlementBillFrm : private TLineSetHolder<TSettlementdlSet<S>>,
                           public TDocumentBillFrm<TSettlementBill<S>, TFinanceDocFrm> {
    using Base = TDocumentBillFrm<TSettlementBill<S>, TFinanceDocFrm>;
    using TLineSetHolder<TSettlementdlSet<S>>::m_lineSet;

public:
    explicit TSettlementBillFrm(QWidget* parent = nullptr, TShowBill showBill = {});
    ~TSettlementBillFrm() override;
    // Creates the window, loads the document (0 or less: the latest one) and shows it; false
    // when none was found (the window then shows nothing, state 3).
    static bool Open(QWidget* owner, int id, TShowBill showBill = {}, TSettlementBillFrm** window = nullptr);

    TSettlementdlSet<S>& Lines() { return m_lineSet; }
    // The picking dialog, made on first use.
    TSettlementPickFrm<S>* Picker();
    // Adds a settlement line; false (with the warning) when its document is already a line.
    bool AddSettlement(const RSettlementdl& line);

    QLabel* lblBank1;
    TComboBox* lkpBank1;
    TqyEdit *edtPrefund1, *edtOtherFund1, *edtTotal1;
    QAction *OpenDocAction1, *TrailAction1;
    // "查看": the account of the chosen customer (supplier).
    QToolButton* btnView1;

protected:
    void ShowRecord(const RSettlement& r) override;
    RSettlement BuildRecord() override;
    QString Validate(const RSettlement& r) override { return TSettlementBill<S>::Validate(r); }
    void StartNew(RSettlement& r) override { StartInLocalCurrency(r); }
    void PrintCurrent() override;
    TDocumentFinderFrm* CreateFinder() override;
    void AddLine() override;
    void MarkRequiredFields() override { this->MarkMissing({{lblBank1, lkpBank1}}); }

private:
    void UpdateTotal();
    int CurrentDocumentId() const;

    TShowBill m_showBill;
    QPointer<TSettlementPickFrm<S>> m_picker;
};

extern template class TSettlementBillFrm<TSide::Receivable>;
extern template class TSettlementBillFrm<TSide::Payable>;

using TReceiptBillFrm = TSettlementBillFrm<TSide::Receivable>;
using TPaymentBillFrm = TSettlementBillFrm<TSide::Payable>;
