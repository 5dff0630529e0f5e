#pragma once
// The other receivable ("其他应收") and other payable ("其他应付") windows: one amount under an
// item that raises ("增加") or lowers ("减少") what a customer owes or what is owed to a
// supplier. Header only: the document window's line grid is hidden.

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/finance/TFinanceDocFrm.h"

#include "core/TQyClientDataSet.h"
#include "finance/TShouldBill.h"

template <TSide S>
class TShouldBillFrm : private TLineSetHolder<TQyClientDataSet>, public TDocumentBillFrm<TShouldBill<S>, TFinanceDocFrm> {
    using Base = TDocumentBillFrm<TShouldBill<S>, TFinanceDocFrm>;

public:
    explicit TShouldBillFrm(QWidget* parent = nullptr);
    // Creates the window, loads the document (0 or less: the latest one) and shows it; false
    // when none was found (the window then shows nothing, state 3).
    static bool Open(QWidget* owner, int id, TShouldBillFrm** window = nullptr);

    QLabel* lblItem1;
    TComboBox* lkpItem1;
    TqyEdit* edtFund1;

protected:
    void ShowRecord(const RShould& r) override;
    RShould BuildRecord() override;
    QString Validate(const RShould& r) override { return TShouldBill<S>::Validate(r); }
    void StartNew(RShould& r) override { StartInLocalCurrency(r); }
    void PrintCurrent() override;
    TDocumentFinderFrm* CreateFinder() override;
    void MarkRequiredFields() override { this->MarkMissing({{lblItem1, lkpItem1}}); }
};

extern template class TShouldBillFrm<TSide::Receivable>;
extern template class TShouldBillFrm<TSide::Payable>;

using TShldinBillFrm = TShouldBillFrm<TSide::Receivable>;
using TShldoutBillFrm = TShouldBillFrm<TSide::Payable>;
