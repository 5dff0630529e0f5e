#pragma once
// The other income ("其他收入") and expense ("费用开支") windows: an amount received into or
// paid out of an account under an item, in a currency at a rate, optionally naming a customer
// ("相关单位"). Header only.

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/finance/TCashDocFrm.h"

#include "core/TQyClientDataSet.h"
#include "finance/TMoneyBill.h"

#include <QToolButton>

template <TMoneyKind K>
class TMoneyBillFrm : private TLineSetHolder<TQyClientDataSet>, public TDocumentBillFrm<TMoneyBill<K>, TCashDocFrm> {
    using Base = TDocumentBillFrm<TMoneyBill<K>, TCashDocFrm>;

public:
    explicit TMoneyBillFrm(QWidget* parent = nullptr);
    // See OpenDocumentWindow.
    static bool Open(QWidget* owner, int id, TMoneyBillFrm** window = nullptr);

    QLabel *lblItem1, *lblBank1;
    TComboBox *lkpItem1, *lkpBank1, *lkpClient1, *lkpBizhong1;
    QToolButton* btnClient1;
    TqyEdit *edtFund1, *edtBizhongRate1;

protected:
    void ShowRecord(const RMoneyDocument& r) override;
    RMoneyDocument BuildRecord() override;
    QString Validate(const RMoneyDocument& r) override { return TMoneyBill<K>::Validate(r); }
    void StartNew(RMoneyDocument& r) override { StartInLocalCurrency(r); }
    void PrintCurrent() override;
    TDocumentFinderFrm* CreateFinder() override;
    void MarkRequiredFields() override;
};

extern template class TMoneyBillFrm<TMoneyKind::Income>;
extern template class TMoneyBillFrm<TMoneyKind::Outlay>;

using TIncomeBillFrm = TMoneyBillFrm<TMoneyKind::Income>;
using TOutlayBillFrm = TMoneyBillFrm<TMoneyKind::Outlay>;
