/*
 * Implements the receipt and payment windows for both sides through one template. The side
 * supplies the names, layouts, rights and signs; the line set holds the settlement lines, and the
 * picking dialog adds lines through AddSettlement. ShowRecord fills the header, the bottom amounts
 * and the lines from a record, and BuildRecord reads them back and lets the bill compute its
 * amounts. An edit to the settled or discount column, or to the advance or other-money box,
 * recomputes the total from the grid's footer.
 */
#include "ui/finance/TSettlementBillFrm.h"

#include "ui/documents/BillPrinting.h"
#include "ui/finance/TFnBillFinderFrm.h"
#include "ui/finance/TSettlementTrailFrm.h"
#include "ui/finance/TShldfundFrm.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Format.h"
#include "core/Messages.h"
#include "core/TGridLayout.h"
#include "core/TSetModel.h"
#include "finance/TSettlementSet.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace {
// Gathers the side's window names, layout key and create right into the info that the document
// base needs.
TDocumentWindowInfo InfoOf(TSide side) {
    const TFinanceWindowSide& w = WindowSideOf(side);
    return {.Name = w.SettleName,
            .Title = w.SettleTitle,
            .CaptionFormat = w.SettleTitle + QStringLiteral(" - %1"),
            .LayoutKey = w.SettleLayout,
            .CreateRight = SideOf(side).SettleCreateRight};
}

// Reads a displayed amount after dropping the thousands separators: "1,234.50" gives 1234.5, and
// text that is not a number gives 0.
double Amount(const QString& text) { return QString(text).remove(QLatin1Char(',')).toDouble(); }
} // namespace

template <TSide S>
TSettlementBillFrm<S>::TSettlementBillFrm(QWidget* parent, TShowBill showBill)
    : Base(InfoOf(S), &m_lineSet, S, WindowSideOf(S).SettleSigns, parent), m_showBill(std::move(showBill)) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    lkpBank1 = new TComboBox(this->pnlHeader1);
    lkpBank1->setObjectName(QStringLiteral("lkpBank1"));
    lblBank1 = this->AddHeaderField(QStringLiteral("帐户"), lkpBank1, 3, 1);
    btnView1 = new QToolButton(this->pnlHeader1);
    btnView1->setObjectName(QStringLiteral("btnView1"));
    btnView1->setText(QStringLiteral("查看"));
    btnView1->setFocusPolicy(Qt::NoFocus);
    this->ClientRow()->addWidget(btnView1);
    // The button acts only when a customer (supplier) is chosen; it opens that partner's account
    // with the shown name and the same bill opener.
    QObject::connect(btnView1, &QToolButton::clicked, this, [this] {
        if (const auto partner = TDocumentFrm::SelectedId(this->lkpClient1))
            TShldfundFrm<S>::Open(this, *partner, this->lkpClient1->currentText(), m_showBill);
    });
    edtPrefund1 = this->AddBottomNumber(side.PrefundLabel, "edtPrefund1");
    edtOtherFund1 = this->AddBottomNumber(QStringLiteral("其他款"), "edtOtherFund1");
    edtTotal1 = this->AddBottomNumber(QStringLiteral("合计"), "edtTotal1");
    edtTotal1->setReadOnly(true);
    edtTotal1->setFocusPolicy(Qt::NoFocus);
    this->BottomLayout()->addStretch(1);

    // A receipt is not copied; its lines are picked, not typed.
    this->CopyAction1->setVisible(false);
    this->DetailsAddAction1->setText(QStringLiteral("选择单据"));
    this->DetailsDeleteAction1->setText(QStringLiteral("删除明细"));
    OpenDocAction1 = this->MakeAction("OpenDocAction1", QStringLiteral("调出单据"), [this] {
        // Acts only on a current line with a document id above 0, and only when a bill opener was
        // given; the line's document opens as the side's trade bill type.
        if (const int id = CurrentDocumentId(); id > 0 && m_showBill) m_showBill(SideOf(S).TradeBillType, this, id);
    });
    TrailAction1 = this->MakeAction("TrailAction1", side.TrailTitle, [this] {
        if (const int id = CurrentDocumentId(); id > 0) TSettlementTrailFrm<S>::Open(this, id, m_showBill);
    });
    TqyPopupMenu* menu = this->DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    auto* openItem = new QAction(side.OpenDocument, this);
    auto* trailItem = new QAction(side.TrailMenu, this);
    QObject::connect(openItem, &QAction::triggered, OpenDocAction1, &QAction::trigger);
    QObject::connect(trailItem, &QAction::triggered, TrailAction1, &QAction::trigger);
    menu->AddActionItem(openItem);
    menu->AddActionItem(trailItem);

    TDataSet* ds = m_lineSet.DataSet();
    if (LoadGridLayout(side.SettleLayout).isEmpty()) NarrowDefaultColumns(this->DBGrid1);
    for (int i = 0; i < ds->FieldCount(); ++i) {
        TField* f = ds->Fields()[i];
        // Every column is read-only except the amount settled and the discount, which are the only
        // values a user types on a picked line.
        this->DBGrid1->SetColumnReadOnly(f, f != m_lineSet.SettledFld && f != m_lineSet.dlDisFundFld);
    }
    this->DBGrid1->SetFooterSum(m_lineSet.SettledFld);
    this->DBGrid1->SetFooterSum(m_lineSet.dlDisFundFld);
    this->DBGrid1->SetFooterVisible(true);
    // A change in the footer sums (for example, an edited settled amount) and any change in the
    // two bottom boxes both lead to a new total.
    QObject::connect(this->DBGrid1, &TqyDBGrid::FooterChanged, this, [this] { UpdateTotal(); });
    for (TqyEdit* e : {edtPrefund1, edtOtherFund1}) QObject::connect(e, &QLineEdit::textChanged, this, [this] { UpdateTotal(); });

    this->Showing([this] {
        lkpBank1->LoadBanks();
        this->ShowEmpty();
    });
    this->SetState(TDocumentFrm::Closed);
}

template <TSide S> TSettlementBillFrm<S>::~TSettlementBillFrm() {
    // m_picker is a QPointer, so it becomes empty once the dialog is destroyed, and the delete is
    // then skipped.
    if (m_picker) delete m_picker.data();
}

template <TSide S>
bool TSettlementBillFrm<S>::Open(QWidget* owner, int id, TShowBill showBill, TSettlementBillFrm** window) {
    auto* frm = new TSettlementBillFrm(owner, std::move(showBill));
    // The window pointer is handed out before loading, so the caller gets it even when ShowOn
    // finds no document.
    if (window) *window = frm;
    return frm->ShowOn(id);
}

template <TSide S> void TSettlementBillFrm<S>::ShowRecord(const RSettlement& r) {
    this->ShowHeader(r);
    this->lblCode1->setText(r.Code);
    TDocumentFrm::SelectId(lkpBank1, r.BankId);
    auto show = [&r](TqyEdit* e, double v) {
        // A new record (Id 0 or less) with a zero amount shows an empty box instead of 0.00; a
        // saved record shows its value even when that value is 0.
        if (r.Id > 0 || v != 0) e->SetAsDouble(v);
        else e->clear();
    };
    show(edtPrefund1, r.Prefund1);
    show(edtOtherFund1, r.OtherFund1);
    m_lineSet.SetAsDatas(r.Details);
    UpdateTotal();
}

template <TSide S> RSettlement TSettlementBillFrm<S>::BuildRecord() {
    RSettlement r = this->EditedRecord();
    this->ReadHeader(r);
    r.BankId = TDocumentFrm::SelectedId(lkpBank1);
    r.BankName = lkpBank1->currentText();
    r.Prefund1 = Amount(edtPrefund1->text());
    r.OtherFund1 = Amount(edtOtherFund1->text());
    r.Details = m_lineSet.AsDatas();
    // The bill computes its derived amounts only after the bank, the amounts and the lines are all
    // in place.
    TSettlementBill<S>::ComputeAmounts(r);
    return r;
}

template <TSide S> void TSettlementBillFrm<S>::PrintCurrent() {
    TSettlementSet<S> list;
    // Queries the settlement list for the current document's id, to print its header row together
    // with the window's lines.
    list.Where().BillIdFld->SetValue(this->m_current.Id);
    list.Query();
    PrintBill({list.DataSet(), m_lineSet.DataSet()}, WindowSideOf(S).SettleGroup);
}

template <TSide S> TDocumentFinderFrm* TSettlementBillFrm<S>::CreateFinder() {
    using Finder = TFnListFinderFrm<TBillFinder<TSettlementSet<S>>>;
    return new Finder(WindowSideOf(S).SettleFinderLayout, this);
}

template <TSide S> TSettlementPickFrm<S>* TSettlementBillFrm<S>::Picker() {
    if (!m_picker) {
        m_picker = new TSettlementPickFrm<S>(this);
        // Picked lines go through AddSettlement, so a duplicate is refused there, and the dialog
        // stays open because the callback returns false.
        m_picker->OnPick = [this](const RSettlementdl& line) { return AddSettlement(line); };
        m_picker->OnOpenDocument = [this](int id) {
            if (m_showBill) m_showBill(SideOf(S).TradeBillType, m_picker, id);
        };
        m_picker->OnTrail = [this](int id) { TSettlementTrailFrm<S>::Open(m_picker, id, m_showBill); };
    }
    return m_picker;
}

template <TSide S> void TSettlementBillFrm<S>::AddLine() {
    // Without a chosen customer (supplier) the dialog would have no partner to list, so the user
    // is warned and sent to that box.
    if (this->lkpClient1->currentIndex() < 0) {
        MessageBox(QStringLiteral("\r\n请先选择%1.\t").arg(WindowSideOf(S).PartnerLabel), {}, TMsgIcon::Warning);
        this->lkpClient1->setFocus();
        return;
    }
    TSettlementPickFrm<S>* picker = Picker();
    // The current document's id is passed so that its own lines are not counted as settled in the
    // list.
    picker->Reload(TDocumentFrm::SelectedId(this->lkpClient1).value_or(0), this->m_current.Id);
    picker->show();
    picker->raise();
    picker->activateWindow();
    picker->DBGrid1->setFocus();
}

template <TSide S> bool TSettlementBillFrm<S>::AddSettlement(const RSettlementdl& line) {
    // A closed or approved document takes no new lines; the dialog then stays open.
    if (this->State() == TDocumentFrm::Closed || this->State() == TDocumentFrm::Approved) return false;
    RSettlementdls lines = m_lineSet.AsDatas();
    // A document may be settled only once per receipt (payment), so a second line for the same
    // document is refused.
    for (const RSettlementdl& l : lines)
        if (l.DocumentId == line.DocumentId) {
            MessageBox(QStringLiteral("\r\n所添加的结算单据已存在!\t"), {}, TMsgIcon::Warning);
            return false;
        }
    lines << line;
    m_lineSet.SetAsDatas(lines);
    TDataSet* ds = m_lineSet.DataSet();
    // The new line is the last one, so RecordCount minus 1 moves to it: with 3 lines after adding,
    // the record number is 2.
    ds->SetRecNo(ds->RecordCount() - 1);
    // The keyboard comes back to the amount settled on the new line.
    const int column = this->DBGrid1->SetModel()->ColumnOf(m_lineSet.SettledFld);
    this->DBGrid1->setCurrentIndex(this->DBGrid1->model()->index(ds->RecNo(), column));
    this->activateWindow();
    this->DBGrid1->setFocus();
    return true;
}

template <TSide S> void TSettlementBillFrm<S>::UpdateTotal() {
    // The settled part comes from the grid's footer text, so it is the sum the grid shows: a
    // footer of 1,200.00 with an advance of 300 and other money of 50 gives 1550.00.
    const double settled = Amount(this->DBGrid1->FooterText(m_lineSet.SettledFld));
    const double total = settled + Amount(edtPrefund1->text()) + Amount(edtOtherFund1->text());
    this->Showing([&] { edtTotal1->setText(FormatFloat(QStringLiteral("0.00"), total)); });
}

template <TSide S> int TSettlementBillFrm<S>::CurrentDocumentId() const {
    const TDataSet* ds = m_lineSet.DataSet();
    // Returns 0 when there are no lines, so the open and trail actions then do nothing.
    return ds->IsEmpty() ? 0 : m_lineSet.DocumentIdFld->AsInteger();
}

template class TSettlementBillFrm<TSide::Receivable>;
template class TSettlementBillFrm<TSide::Payable>;
