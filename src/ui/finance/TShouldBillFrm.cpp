/*
 * Builds the header-only window for other receivable and payable documents on top of the generic
 * document window. The overrides map between the record and the item combo and amount edit, check
 * the record through the bill's Validate, print the current document from a list query and create
 * the finder for the side.
 */
#include "ui/finance/TShouldBillFrm.h"

#include "ui/documents/BillPrinting.h"
#include "ui/finance/TFnBillFinderFrm.h"
#include "finance/TShouldSet.h"

namespace {
TDocumentWindowInfo InfoOf(TSide side) {
    const TFinanceWindowSide& w = WindowSideOf(side);
    const TFinanceSide& s = SideOf(side);
    return {.Name = w.ShouldName,
            .Title = w.ShouldTitle,
            .CaptionFormat = w.ShouldTitle + QStringLiteral(" - %1"),
            .LayoutKey = 0,
            .CreateRight = s.ShouldCreateRight};
}
} // namespace

template <TSide S>
TShouldBillFrm<S>::TShouldBillFrm(QWidget* parent)
    : Base(InfoOf(S), &m_lineSet, S, QStringList{QStringLiteral("增加"), QStringLiteral("减少")}, parent) {
    HideLineGrid(*this);
    lkpItem1 = new TComboBox(this->pnlHeader1);
    lkpItem1->setObjectName(QStringLiteral("lkpItem1"));
    lblItem1 = this->AddHeaderField(QStringLiteral("项目"), lkpItem1, 2, 0);
    edtFund1 = new TqyEdit(this->pnlHeader1);
    edtFund1->setObjectName(QStringLiteral("edtFund1"));
    edtFund1->SetEditType(TqyEdit::etNumber);
    this->AddHeaderField(QStringLiteral("金额"), edtFund1, 2, 1);
    // Loading the item list is left to the Showing callback, which then shows an empty document.
    this->Showing([this] {
        if (S == TSide::Receivable)
            lkpItem1->LoadShldinItems();
        else
            lkpItem1->LoadShldoutItems();
        this->ShowEmpty();
    });
    this->SetState(TDocumentFrm::Closed);
    this->resize(760, 300);
}

template <TSide S> bool TShouldBillFrm<S>::Open(QWidget* owner, int id, TShouldBillFrm** window) { return OpenDocumentWindow(owner, id, window); }

template <TSide S> void TShouldBillFrm<S>::ShowRecord(const RShould& r) {
    this->ShowHeader(r);
    this->lblCode1->setText(r.Code);
    TDocumentFrm::SelectId(lkpItem1, r.ItemId);
    // Saved documents and non-zero amounts show the amount; a blank new record leaves the box
    // empty rather than showing 0.
    if (r.Id > 0 || r.Fund1 != 0)
        edtFund1->SetAsDouble(r.Fund1);
    else
        edtFund1->clear();
}

template <TSide S> RShould TShouldBillFrm<S>::BuildRecord() {
    RShould r = this->EditedRecord();
    this->ReadHeader(r);
    r.ItemId = TDocumentFrm::SelectedId(lkpItem1);
    r.ItemName = lkpItem1->currentText();
    r.Fund1 = edtFund1->AsDouble();
    // Runs last, after the item and amount are read, so that the record's amounts are derived from
    // the Fund1 just set.
    TShouldBill<S>::ComputeAmounts(r);
    return r;
}

template <TSide S> void TShouldBillFrm<S>::PrintCurrent() {
    TShouldSet<S> list;
    // The list is narrowed to the current document's id, and its rows are printed with the side's
    // group.
    list.Where().BillIdFld->SetValue(this->m_current.Id);
    list.Query();
    PrintBill({list.DataSet()}, WindowSideOf(S).ShouldGroup);
}

template <TSide S> TDocumentFinderFrm* TShouldBillFrm<S>::CreateFinder() {
    return new TFnListFinderFrm<TBillFinder<TShouldSet<S>>>(WindowSideOf(S).ShouldFinderLayout, this);
}

template class TShouldBillFrm<TSide::Receivable>;
template class TShouldBillFrm<TSide::Payable>;
