/*
 * Builds a salesman's commission document on the shared document bill window; its lines are sales
 * held in a line set of its own. The header holds the date, salesman and formula. The bottom holds
 * read-only totals recomputed from the lines, a note, the commission amount and the F8 compute
 * button. Lines arrive through a picker window, created on first use, that calls PickSale back;
 * Compute evaluates the selected formula on the totals BuildRecord derives. Validation, printing
 * and the finder go through the overrides; the picker is deleted with this window and closed when
 * the window's close is accepted.
 */
#include "ui/trade/TSalemancutBillFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/documents/BillPrinting.h"
#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/trade/TSalecutFormulaFrm.h"
#include "ui/trade/TSalemancutFinderFrm.h"
#include "ui/trade/TSalemancutPickFrm.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TGridLayout.h"
#include "trade/TSalecutFormulaSet.h"
#include "trade/TSalemancutSet.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

// The commission's report group.
constexpr int ReportGroup = 96;

} // namespace

// openSale is kept and called from the grid's menu and from the picker; when it is empty, both
// menu entries do nothing.
TSalemancutBillFrm::TSalemancutBillFrm(QWidget* parent, std::function<void(QWidget*, int)> openSale)
    : TDocumentBillFrm(TDocumentWindowInfo{.Name = QStringLiteral("SalemancutBillFrm"),
                        .Title = QStringLiteral("销售提成"),
                        .CaptionFormat = QStringLiteral("销售提成 - %1"),
                        .LayoutKey = 309,
                        .CreateRight = Right::SalemancutCreate},
                       &m_lineSet, parent),
      m_openSale(std::move(openSale)) {
    DetailsAddAction1->setText(QStringLiteral("选择单据"));
    DetailsDeleteAction1->setText(QStringLiteral("删除明细"));
    BuildHeader();
    SetupGrid();
    BuildBottom();
    // Both lookups are filled before ShowEmpty, so an empty form already has its salesman and
    // formula lists.
    Showing([this] {
        lkpSaleman1->LoadEmployees();
        lkpFormula1->LoadSalecutFormulas();
        ShowEmpty();
    });
    // Starting in Closed means Compute, PickSale, AddLine and the salesman button do nothing until
    // a document is loaded or started.
    SetState(Closed);
}

// m_picker is a QPointer, so it is null if the picker is already gone. The picker is a child of
// this window, and this delete removes it before the base destructor runs.
TSalemancutBillFrm::~TSalemancutBillFrm() {
    if (m_picker) delete m_picker.data();
}

TSalemancutBillFrm* TSalemancutBillFrm::Open(QWidget* owner, int id, std::function<void(QWidget*, int)> openSale) {
    auto* frm = new TSalemancutBillFrm(owner, std::move(openSale));
    // A non-positive id asks for the latest document; if LastId fails, id becomes 0 and the window
    // is shown without loading anything, e.g. Open(owner, 0) with 57 as the latest loads 57.
    if (id <= 0 && !TSalemancutBill::LastId(id)) id = 0;
    frm->show();
    if (id > 0) frm->LoadBill(id);
    return frm;
}

void TSalemancutBillFrm::BuildHeader() {
    auto combo = [this](const char* name) {
        auto* c = new TComboBox(pnlHeader1);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    // Puts a field and its "..." button in one row; the button takes no focus, so Tab moves
    // between the fields only.
    auto withButton = [this](QWidget* field, QToolButton*& button) {
        button = new QToolButton(pnlHeader1);
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout;
        row->addWidget(field, 1);
        row->addWidget(button);
        return row;
    };
    dtpDate1 = new TqyDateTimePicker(pnlHeader1);
    dtpDate1->setObjectName(QStringLiteral("dtpDate1"));
    dtpDate1->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddHeaderField(QStringLiteral("提成日期"), dtpDate1, 0, 0);
    lkpSaleman1 = combo("lkpSaleman1");
    lblSaleman1 = AddHeaderField(QStringLiteral("业务员"), withButton(lkpSaleman1, btnSaleman1), lkpSaleman1, 0, 1);
    lkpFormula1 = combo("lkpFormula1");
    lblFormula1 = AddHeaderField(QStringLiteral("提成方案"), withButton(lkpFormula1, btnFormula1), lkpFormula1, 0, 2);
    // Picking a salesman is refused in Closed and Approved, the same states in which adding lines
    // is refused.
    connect(btnSaleman1, &QToolButton::clicked, this, [this] {
        if (State() != Closed && State() != Approved) RunAction([this] { lkpSaleman1->Pick(); });
    });
    // This button checks no document state itself, since the formula window does not touch the
    // document.
    connect(btnFormula1, &QToolButton::clicked, this, [this] { RunAction([this] { EditFormulas(); }); });
    // Another salesman's sales do not belong in the picker the first one opened.
    connect(lkpSaleman1, &QComboBox::currentIndexChanged, this, [this] {
        // Only a visible picker is refilled here; a hidden one is refilled by AddLine when it is
        // shown again. A cleared salesman refills with 0.
        if (m_picker && m_picker->isVisible()) m_picker->Fill(SelectedId(lkpSaleman1).value_or(0));
    });
}

void TSalemancutBillFrm::SetupGrid() {
    TDataSet* ds = m_lineSet.DataSet();
    // The default widths apply only when no saved layout exists, so saved widths are kept.
    if (LoadGridLayout(309).isEmpty()) {
        const QList<std::pair<const TField*, int>> widths{
            {m_lineSet.SaleCodeFld, 100}, {m_lineSet.SaleDateFld, 90}, {m_lineSet.SalemanNameFld, 70},
            {m_lineSet.BizhongNameFld, 50}, {m_lineSet.QtyFld, 70},   {m_lineSet.ShldFundFld, 100},
            {m_lineSet.ShldFund1Fld, 90}, {m_lineSet.RecpFundFld, 100}, {m_lineSet.RecpFund1Fld, 90},
            {m_lineSet.dlNoteFld, 120}};
        for (const auto& [field, width] : widths) DBGrid1->SetColumnWidth(DBGrid1->ColumnOf(field), width);
    }
    // Every column is read-only; lines enter only through picked sales.
    for (TField* f : ds->Fields()) DBGrid1->SetColumnReadOnly(f, true);
    // These footer sums and FooterChanged, connected below to ShowTotals, keep the bottom totals
    // in step with the lines.
    for (const TField* f : {m_lineSet.ShldFundFld, m_lineSet.RecpFundFld, m_lineSet.ShldFund1Fld,
                            m_lineSet.RecpFund1Fld, m_lineSet.QtyFld})
        DBGrid1->SetFooterSum(f);
    DBGrid1->SetFooterVisible(true);
    OpenSaleAction1 = new QAction(QStringLiteral("调出单据"), this);
    OpenSaleAction1->setObjectName(QStringLiteral("OpenSaleAction1"));
    DBGrid1->PopupMenuQy->AddSeparator();
    DBGrid1->PopupMenuQy->AddActionItem(OpenSaleAction1);
    connect(OpenSaleAction1, &QAction::triggered, this, [this] {
        if (!m_lineSet.IsEmpty() && m_openSale) m_openSale(this, m_lineSet.SaleIdFld->AsInteger());
    });
    connect(DBGrid1, &TqyDBGrid::FooterChanged, this, [this] { ShowTotals(); });
}

void TSalemancutBillFrm::BuildBottom() {
    QHBoxLayout* bottom = BottomLayout();
    // Each field is a label plus an edit, added in call order and registered with AddField; only
    // the note gets stretch 1, so it takes the spare width.
    auto edit = [&](const char* name, const QString& caption, TqyEdit::TEditType type, int stretch = 0) {
        bottom->addWidget(new QLabel(caption, pnlBottom1));
        auto* e = new TqyEdit(pnlBottom1);
        e->setObjectName(QString::fromLatin1(name));
        e->SetEditType(type);
        bottom->addWidget(e, stretch);
        AddField(e);
        return e;
    };
    edtBillt1 = edit("edtBillt1", QStringLiteral("销售单数"), TqyEdit::etInteger);
    edtFundt1 = edit("edtFundt1", QStringLiteral("总销售额"), TqyEdit::etFree);
    edtQtyt1 = edit("edtQtyt1", QStringLiteral("总销售量"), TqyEdit::etFree);
    // The totals follow from the sales on the lines; "计提" and the save read them from there.
    for (TqyEdit* total : {edtBillt1, edtFundt1, edtQtyt1}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
    }
    edtNote1 = edit("edtNote1", QStringLiteral("备注"), TqyEdit::etFree, 1);
    edtCutfund1 = edit("edtCutfund1", QStringLiteral("提成金额"), TqyEdit::etFree);
    btnCompute1 = new QPushButton(QStringLiteral("计提"), pnlBottom1);
    btnCompute1->setObjectName(QStringLiteral("btnCompute1"));
    btnCompute1->setAutoDefault(false);
    // A key of its own, so that computing needs no mouse.
    btnCompute1->setShortcut(Qt::Key_F8);
    btnCompute1->setToolTip(QStringLiteral("计提 (F8)"));
    bottom->addWidget(btnCompute1);
    connect(btnCompute1, &QPushButton::clicked, this, [this] { RunAction([this] { Compute(); }); });
}

// The totals follow the lines while the document is being edited.
void TSalemancutBillFrm::ShowTotals() {
    // Skipped while the form is being filled and in every state other than New or Modified, so a
    // loaded document keeps its stored totals.
    if (IsShowing() || (State() != New && State() != Modified)) return;
    RSalemancut r;
    r.Details = m_lineSet.AsDatas();
    // Only Details is set, so the totals depend on the lines alone; qRound turns the count back
    // into an integer, e.g. 3.0 shows as 3.
    TSalemancutBill::ComputeTotals(r);
    edtFundt1->setText(QString::number(*r.Fundt, 'f', 2));
    edtQtyt1->SetAsDouble(*r.Qtyt);
    edtBillt1->setText(QString::number(qRound(*r.Billt)));
}

bool TSalemancutBillFrm::Compute() {
    if (State() == Closed || State() == Approved) return false;
    const std::optional<int> id = SelectedId(lkpFormula1);
    RSalecutFormula formula{.Id = id.value_or(0)};
    // A missing selection and a formula that fails to load give the same message and return focus
    // to the formula list.
    if (!id || !TSalecutFormulaSet::Load(formula)) {
        MessageBox(QStringLiteral("\r\n请先选择提成方案."), {}, TMsgIcon::Warning);
        lkpFormula1->setFocus();
        return false;
    }
    // The totals come from BuildRecord, so they are recomputed from the lines rather than read
    // from the edits, and an absent total counts as 0. For example, a sales total of 1500 with
    // "总销售额*0.02" puts 30.00 into the commission edit.
    const RSalemancut r = BuildRecord();
    double cut = 0;
    QString message;
    if (!TSalemancutBill::Evaluate(formula.Expression, r.Fundt.value_or(0), r.Qtyt.value_or(0), r.Billt.value_or(0),
                                   cut, message)) {
        MessageBox(message, {}, TMsgIcon::Warning);
        return false;
    }
    edtCutfund1->setText(QString::number(cut, 'f', 2));
    return true;
}

bool TSalemancutBillFrm::PickSale(int saleId) {
    if (State() == Closed || State() == Approved) return false;
    // The sale is looked up first, so an Id that is no sale returns false before the existing
    // lines are searched.
    const RSalemancutdls found = TSalemancutBill::SaleLines({saleId});
    if (found.isEmpty()) return false;
    const RSalemancutdls lines = m_lineSet.AsDatas();
    // A sale already on the document is not added twice; the cursor moves to its row and the call
    // still returns true.
    for (int row = 0; row < lines.size(); ++row)
        if (lines[row].SaleId == saleId) {
            m_lineSet.DataSet()->SetRecNo(row);
            return true;
        }
    // Only the first line found is used. dlId is cleared so the line is not taken for a stored
    // one, and MastId ties it to the current document.
    RSalemancutdl line = found.first();
    line.dlId = 0;
    line.MastId = m_current.Id;
    m_lineSet.Append(line);
    return true;
}

void TSalemancutBillFrm::AddLine() {
    if (State() == Closed || State() == Approved) return;
    const std::optional<int> saleman = SelectedId(lkpSaleman1);
    if (!saleman) {
        MessageBox(QStringLiteral("\r\n请先选择业务员."), {}, TMsgIcon::Warning);
        lkpSaleman1->setFocus();
        return;
    }
    // The picker is created once and then kept. Its callbacks capture this, which outlives the
    // picker because the destructor deletes it.
    if (!m_picker) {
        m_picker = new TSalemancutPickFrm(this);
        m_picker->OnPick = [this](int saleId) { PickSale(saleId); };
        m_picker->OnOpenSale = [this](int saleId) {
            // The picker, not this window, is handed over as the parent for the opened sale.
            if (m_openSale) m_openSale(m_picker, saleId);
        };
    }
    // Refilled on every open from the currently selected salesman, then brought to the front with
    // focus in the keyword box.
    m_picker->Fill(*saleman);
    m_picker->show();
    m_picker->raise();
    m_picker->activateWindow();
    m_picker->edtKeyword1->setFocus();
}

void TSalemancutBillFrm::EditFormulas() {
    const std::optional<int> selected = SelectedId(lkpFormula1);
    // The selection is remembered before the modal formula window opens. If nothing changed there,
    // the list is left alone; otherwise it is reloaded and the remembered Id selected again.
    if (!TSalecutFormulaFrm::Execute(this)) return;
    Showing([&] {
        lkpFormula1->LoadSalecutFormulas();
        SelectId(lkpFormula1, selected);
    });
}

// The totals and the commission start at 0 instead of absent, so a new document shows numbers
// rather than blanks.
void TSalemancutBillFrm::StartNew(RSalemancut& r) {
    r.Fundt = 0;
    r.Qtyt = 0;
    r.Billt = 0;
    r.Cutfund = 0;
}

void TSalemancutBillFrm::ShowRecord(const RSalemancut& r) {
    // A document without a valid date shows today's date.
    dtpDate1->SetAsDate(r.BizDate.isValid() ? QVariant(r.BizDate.date()) : QVariant(QDate::currentDate()));
    SelectId(lkpSaleman1, r.SalemanId);
    // A salesman missing from the loaded list is added from the record's Id and name, so the
    // stored choice still shows.
    if (r.SalemanId && lkpSaleman1->currentIndex() < 0)
        lkpSaleman1->SelectOrAdd(REmployee{.Id = *r.SalemanId, .Name = r.SalemanName});
    SelectId(lkpFormula1, r.FormulaId);
    // An absent value shows blank; a present one, even 0, shows as a number.
    edtFundt1->setText(r.Fundt ? QString::number(*r.Fundt, 'f', 2) : QString());
    edtQtyt1->setText(r.Qtyt ? QString::number(*r.Qtyt) : QString());
    edtBillt1->setText(r.Billt ? QString::number(qRound(*r.Billt)) : QString());
    edtCutfund1->setText(r.Cutfund ? QString::number(*r.Cutfund, 'f', 2) : QString());
    edtNote1->setText(r.Note);
    lblCode1->setText(r.Code.isEmpty() ? QString() : QStringLiteral("单号: %1").arg(r.Code));
    ShowStatus(r.Billman, r.BillTime, r.Checkman, r.CheckTime);
    m_lineSet.SetAsDatas(r.Details);
}

RSalemancut TSalemancutBillFrm::BuildRecord() {
    RSalemancut r = EditedRecord();
    const QDate date = dtpDate1->AsDate().toDate();
    // The time is dropped: the date is stored at midnight, and an invalid date becomes today.
    r.BizDate = QDateTime(date.isValid() ? date : QDate::currentDate(), QTime(0, 0));
    r.SalemanId = SelectedId(lkpSaleman1);
    r.SalemanName = lkpSaleman1->currentText();
    r.FormulaId = SelectedId(lkpFormula1);
    r.FormulaName = lkpFormula1->currentText();
    r.Note = edtNote1->text();
    r.Details = m_lineSet.AsDatas();
    TSalemancutBill::ComputeTotals(r);
    // Thousands separators are stripped before parsing, e.g. "1,234.50" gives 1234.5; a blank edit
    // leaves the commission absent rather than 0.
    const QString cut = edtCutfund1->text().trimmed().remove(QLatin1Char(','));
    r.Cutfund = cut.isEmpty() ? std::optional<double>() : std::optional<double>(cut.toDouble());
    return r;
}

void TSalemancutBillFrm::PrintCurrent() {
    TSalemancutSet list;
    // The header for printing is queried by the current document's Id.
    list.Where().BillIdFld->SetValue(m_current.Id);
    list.Query();
    // The header list and the lines go to the report in that order, under the commission's report
    // group.
    PrintBill({list.DataSet(), m_lineSet.DataSet()}, ReportGroup);
}

TDocumentFinderFrm* TSalemancutBillFrm::CreateFinder() { return new TSalemancutFinderFrm(this); }

// Marks the salesman and formula lists as required through their labels.
void TSalemancutBillFrm::MarkRequiredFields() { MarkMissingLists({{lblSaleman1, lkpSaleman1}, {lblFormula1, lkpFormula1}}); }

void TSalemancutBillFrm::closeEvent(QCloseEvent* event) {
    // The base decides whether the close goes ahead; the picker is closed only when it does.
    TDocumentFrm::closeEvent(event);
    if (event->isAccepted() && m_picker) m_picker->close();
}
