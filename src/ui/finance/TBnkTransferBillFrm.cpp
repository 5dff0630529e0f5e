/*
 * Provides the document window for a transfer between two cash or bank accounts. While exchange is
 * off, the incoming amount follows the outgoing one and cannot be edited. Turning exchange on
 * unlocks it; turning it off again asks before overwriting a different amount. ShowRecord fills
 * the fields from a record, and BuildRecord reads them back and lets ComputeAmounts derive the
 * rest. Printing queries this document by Id and prints it with group 51.
 */
#include "ui/finance/TBnkTransferBillFrm.h"

#include "ui/documents/BillPrinting.h"
#include "ui/finance/TFnBillFinderFrm.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "finance/TCashListSet.h"

#include <QHBoxLayout>
#include <QSignalBlocker>

TBnkTransferBillFrm::TBnkTransferBillFrm(QWidget* parent)
    : Base(TDocumentWindowInfo{.Name = QStringLiteral("BnkTransferBillFrm"),
                               .Title = QStringLiteral("存取款单"),
                               .CaptionFormat = QStringLiteral("存取款单 - %1"),
                               .LayoutKey = 0,
                               .CreateRight = Right::BankTransferCreate},
           &m_lineSet, parent) {
    lkpOut1 = AddHeaderList(QStringLiteral("支出帐户"), "lkpOut1", 1, 0, &lblOut1);
    edtOutFund1 = AddHeaderNumber(QStringLiteral("支出金额"), "edtOutFund1", 1, 1);
    lkpIn1 = AddHeaderList(QStringLiteral("存入帐户"), "lkpIn1", 2, 0, &lblIn1);
    edtInFund1 = AddHeaderNumber(QStringLiteral("存入金额"), "edtInFund1", 2, 1);
    chkExchange1 = new QCheckBox(QStringLiteral("外币兑换"), pnlHeader1);
    chkExchange1->setObjectName(QStringLiteral("chkExchange1"));
    // Reached with Enter like the fields around it, the box must show that a space now turns it.
    chkExchange1->setStyleSheet(QStringLiteral("QCheckBox:focus { background-color: palette(highlight); "
                                               "color: palette(highlighted-text); }"));
    auto* exchangeRow = new QHBoxLayout;
    exchangeRow->addWidget(chkExchange1);
    exchangeRow->addStretch(1);
    AddHeaderField(QString(), exchangeRow, chkExchange1, 2, 2);
    edtInFund1->setEnabled(false);
    AddHandmanAndNote();

    // Only with exchange off: typing 500 as the outgoing amount sets the incoming amount to 500.
    connect(edtOutFund1, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!chkExchange1->isChecked()) edtInFund1->setText(text);
    });
    connect(chkExchange1, &QCheckBox::toggled, this, [this](bool on) { ExchangeToggled(on); });
    // Both account lists are reloaded each time, then an empty document is shown.
    Showing([this] {
        lkpOut1->LoadBanks();
        lkpIn1->LoadBanks();
        ShowEmpty();
    });
    SetState(TDocumentFrm::Closed);
    resize(760, 300);
}

bool TBnkTransferBillFrm::Open(QWidget* owner, int id, TBnkTransferBillFrm** window) { return OpenDocumentWindow(owner, id, window); }

// While a record is being shown, nothing is asked and ControlChanged is not called. Example: with
// 100 out and 80 in, turning exchange off asks to change 80 to 100, and cancelling puts the tick
// back without calling this handler again.
void TBnkTransferBillFrm::ExchangeToggled(bool exchange) {
    if (!exchange && !IsShowing() && edtInFund1->AsDouble() != edtOutFund1->AsDouble() &&
        MessageBox(QStringLiteral("\r\n不是外币兑换时, 存入金额就是支出金额:\r\n存入金额将由 %1 改为 %2, 确定吗?\t")
                       .arg(edtInFund1->text(), edtOutFund1->text()),
                   {}, TMsgIcon::Question, TMsgButtons::OkCancel) != TMsgResult::Ok) {
        // Kept as it was: the amount arriving never changes unseen.
        const QSignalBlocker keep(chkExchange1);
        chkExchange1->setChecked(true);
        return;
    }
    edtInFund1->setEnabled(exchange);
    if (IsShowing()) return;
    // This marks the document as edited. Exchange on puts the cursor in the incoming amount; off
    // copies the outgoing amount into it.
    ControlChanged();
    if (exchange) {
        edtInFund1->selectAll();
        edtInFund1->setFocus();
    } else {
        edtInFund1->setText(edtOutFund1->text());
    }
}

void TBnkTransferBillFrm::ShowRecord(const RBnkTransfer& r) {
    ShowHeader(r);
    lblCode1->setText(r.Code);
    SelectId(lkpOut1, r.OutId);
    SelectId(lkpIn1, r.InId);
    chkExchange1->setChecked(r.Exchange);
    ShowAmount(edtOutFund1, r.Id, r.OutFund);
    ShowAmount(edtInFund1, r.Id, r.InFund);
}

// Starting from EditedRecord keeps the fields this window does not show. ComputeAmounts runs last,
// so it sees both amounts as entered.
RBnkTransfer TBnkTransferBillFrm::BuildRecord() {
    RBnkTransfer r = EditedRecord();
    ReadHeader(r);
    r.OutId = SelectedId(lkpOut1);
    r.OutName = lkpOut1->currentText();
    r.InId = SelectedId(lkpIn1);
    r.InName = lkpIn1->currentText();
    r.Exchange = chkExchange1->isChecked();
    r.OutFund = edtOutFund1->AsDouble();
    r.InFund = edtInFund1->AsDouble();
    TBnkTransferBill::ComputeAmounts(r);
    return r;
}

void TBnkTransferBillFrm::MarkRequiredFields() {
    MarkMissingLists({{lblIn1, lkpIn1}, {lblOut1, lkpOut1}, {lblHandman1, lkpHandman1}});
}

// A fresh query by the current Id is printed rather than the fields on screen.
void TBnkTransferBillFrm::PrintCurrent() {
    TBnkTransferSet list;
    list.Where().BillIdFld->SetValue(m_current.Id);
    list.Query();
    PrintBill({list.DataSet()}, 51);
}

// The finder uses grid layout 255 and has this window as its parent.
TDocumentFinderFrm* TBnkTransferBillFrm::CreateFinder() {
    return new TFnListFinderFrm<TBnkTransferFinder>(255, this);
}
