/*
 * Implements the other income and expense windows as one template over the money kind,
 * instantiated here for both kinds. The kind selects the window's name, title and create right,
 * the item list it loads, the list set used to print and find documents, and the print and finder
 * layout numbers. ShowRecord copies a record into the controls. BuildRecord reads them back over
 * the record being edited and lets TMoneyBill compute its amounts.
 */
#include "ui/finance/TMoneyBillFrm.h"

#include "ui/documents/BillPrinting.h"
#include "ui/finance/TFinanceDocFrm.h"
#include "ui/finance/TFnBillFinderFrm.h"
#include "core/Rights.h"
#include "finance/TCashListSet.h"

#include <QHBoxLayout>
#include <type_traits>

namespace {
constexpr bool IsIncome(TMoneyKind k) { return k == TMoneyKind::Income; }

TDocumentWindowInfo InfoOf(TMoneyKind k) {
    const QString title = IsIncome(k) ? QStringLiteral("其他收入") : QStringLiteral("费用开支");
    return {.Name = IsIncome(k) ? QStringLiteral("IncomeBillFrm") : QStringLiteral("OutlayBillFrm"),
            .Title = title,
            .CaptionFormat = title + QStringLiteral(" - %1"),
            .LayoutKey = 0,
            .CreateRight = IsIncome(k) ? Right::IncomeCreate : Right::OutlayCreate};
}

// The list that prints one document and finds them by period.
template <TMoneyKind K> using ListOf = std::conditional_t<IsIncome(K), TIncomeSet, TOutlaySet>;
} // namespace

template <TMoneyKind K>
TMoneyBillFrm<K>::TMoneyBillFrm(QWidget* parent) : Base(InfoOf(K), &m_lineSet, parent) {
    // Header layout: row 0 holds date, item and amount; row 1 account and customer; row 2 currency
    // and rate; row 3 note and handler from AddHandmanAndNote.
    lkpItem1 = this->AddHeaderList(QStringLiteral("项目"), "lkpItem1", 0, 1, &lblItem1);
    edtFund1 = this->AddHeaderNumber(QStringLiteral("金额"), "edtFund1", 0, 2);
    lkpBank1 = this->AddHeaderList(QStringLiteral("帐户"), "lkpBank1", 1, 0, &lblBank1);
    lkpClient1 = new TComboBox(this->pnlHeader1);
    lkpClient1->setObjectName(QStringLiteral("lkpClient1"));
    btnClient1 = new QToolButton(this->pnlHeader1);
    btnClient1->setText(QStringLiteral("..."));
    btnClient1->setFocusPolicy(Qt::NoFocus);
    auto* clientRow = new QHBoxLayout;
    clientRow->addWidget(lkpClient1, 1);
    clientRow->addWidget(btnClient1);
    this->AddHeaderField(QStringLiteral("相关单位"), clientRow, lkpClient1, 1, 1);
    lkpBizhong1 = this->AddHeaderList(QStringLiteral("币种"), "lkpBizhong1", 2, 0);
    edtBizhongRate1 = this->AddHeaderNumber(QStringLiteral("汇率"), "edtBizhongRate1", 2, 1);
    this->AddHandmanAndNote();
    this->Showing([this] {
        if (IsIncome(K))
            lkpItem1->LoadIncomeItems();
        else
            lkpItem1->LoadOutlayItems();
        lkpBank1->LoadBanks();
        lkpClient1->LoadClients();
        lkpBizhong1->LoadBizhongs();
        // The empty document is shown only after these lists have been loaded.
        this->ShowEmpty();
    });
    FollowBizhongRate(lkpBizhong1, edtBizhongRate1);
    QObject::connect(btnClient1, &QToolButton::clicked, this, [this] {
        this->RunAction([this] {
            // The customer picker opens only while the document is neither closed nor approved.
            if (this->State() != TDocumentFrm::Closed && this->State() != TDocumentFrm::Approved) lkpClient1->Pick();
        });
    });
    this->SetState(TDocumentFrm::Closed);
    this->resize(760, 300);
}

template <TMoneyKind K> bool TMoneyBillFrm<K>::Open(QWidget* owner, int id, TMoneyBillFrm** window) { return OpenDocumentWindow(owner, id, window); }

template <TMoneyKind K> void TMoneyBillFrm<K>::ShowRecord(const RMoneyDocument& r) {
    this->ShowHeader(r);
    this->lblCode1->setText(r.Code);
    TDocumentFrm::SelectId(lkpItem1, r.ItemId);
    TDocumentFrm::SelectId(lkpBank1, r.BankId);
    TDocumentFrm::SelectId(lkpClient1, r.ClientId);
    TDocumentFrm::SelectId(lkpBizhong1, r.BizhongId);
    edtBizhongRate1->SetAsDouble(r.BizhongRate);
    this->ShowAmount(edtFund1, r.Id, r.Fund1);
}

template <TMoneyKind K> RMoneyDocument TMoneyBillFrm<K>::BuildRecord() {
    // Starting from the edited record keeps whatever the controls here do not set.
    RMoneyDocument r = this->EditedRecord();
    this->ReadHeader(r);
    r.ItemId = TDocumentFrm::SelectedId(lkpItem1);
    r.ItemName = lkpItem1->currentText();
    r.BankId = TDocumentFrm::SelectedId(lkpBank1);
    r.BankName = lkpBank1->currentText();
    r.ClientId = TDocumentFrm::SelectedId(lkpClient1);
    // With no customer chosen (Id 0), the name stays empty instead of taking the list's text.
    r.ClientName = r.ClientId ? lkpClient1->currentText() : QString();
    r.BizhongId = TDocumentFrm::SelectedId(lkpBizhong1);
    r.BizhongRate = RateOf(edtBizhongRate1);
    r.Fund1 = edtFund1->AsDouble();
    // The computed amounts are filled last, once every input, including a blank rate read as 1,
    // has been read.
    TMoneyBill<K>::ComputeAmounts(r);
    return r;
}

template <TMoneyKind K> void TMoneyBillFrm<K>::MarkRequiredFields() {
    // The customer list is left out, so it stays optional.
    this->MarkMissingLists({{lblItem1, lkpItem1}, {lblBank1, lkpBank1}, {this->lblHandman1, this->lkpHandman1}});
}

template <TMoneyKind K> void TMoneyBillFrm<K>::PrintCurrent() {
    ListOf<K> list;
    // The list is filtered to the current document's Id alone, so the printout holds just that
    // document.
    list.Where().BillIdFld->SetValue(this->m_current.Id);
    list.Query();
    PrintBill({list.DataSet()}, IsIncome(K) ? 32 : 33);
}

template <TMoneyKind K> TDocumentFinderFrm* TMoneyBillFrm<K>::CreateFinder() {
    return new TFnListFinderFrm<TBillFinder<ListOf<K>>>(IsIncome(K) ? 235 : 236, this);
}

// The member definitions live only in this file, so these two explicit instantiations are what the
// header's extern declarations link against.
template class TMoneyBillFrm<TMoneyKind::Income>;
template class TMoneyBillFrm<TMoneyKind::Outlay>;
