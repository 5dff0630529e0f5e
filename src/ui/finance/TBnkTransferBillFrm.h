#pragma once
// The bank transfer window ("存取款单"): money taken out of one account ("支出帐户") and put
// into another ("存入帐户"). The amount put in follows the amount taken out and cannot be
// typed, unless "外币兑换" (a currency exchange) is ticked. Header only.

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/finance/TCashDocFrm.h"

#include "core/TQyClientDataSet.h"
#include "finance/TBnkTransferBill.h"

#include <QCheckBox>

class TBnkTransferBillFrm : private TLineSetHolder<TQyClientDataSet>,
                            public TDocumentBillFrm<TBnkTransferBill, TCashDocFrm> {
    using Base = TDocumentBillFrm<TBnkTransferBill, TCashDocFrm>;

public:
    explicit TBnkTransferBillFrm(QWidget* parent = nullptr);
    // See OpenDocumentWindow.
    static bool Open(QWidget* owner, int id, TBnkTransferBillFrm** window = nullptr);

    QLabel *lblOut1, *lblIn1;
    TComboBox *lkpOut1, *lkpIn1;
    TqyEdit *edtOutFund1, *edtInFund1;
    QCheckBox* chkExchange1;

protected:
    void ShowRecord(const RBnkTransfer& r) override;
    RBnkTransfer BuildRecord() override;
    QString Validate(const RBnkTransfer& r) override { return TBnkTransferBill::Validate(r); }
    void PrintCurrent() override;
    TDocumentFinderFrm* CreateFinder() override;
    void MarkRequiredFields() override;

private:
    void ExchangeToggled(bool exchange);
};
