/*
 * Builds one window class for both receivables and payables in two modes chosen by the
 * constructor: a summary of all partners over a period with a balance chart, and one partner's
 * ledger in one of two reports. Both modes share the period pickers, the grid made by BuildGrid
 * and the RunQuery override. m_ledgerMode decides which condition widgets exist and which data
 * sets RunQuery fills. ShowSummary and ShowLedger check the side's right, create the window and
 * show it; the ledger one also queries at once when given a partner. Double-click and the context
 * menu lead from a summary row to a ledger window, and from a ledger row to its document through
 * m_showBill.
 */
#include "ui/finance/TShldBookFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TTitle1Fra.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/finance/FinanceWindowSide.h"
#include "ui/finance/TBalanceChart.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TActor.h"
#include "ui/reports/TReporterFrm.h"
#include "core/TOperator.h"
#include "reports/TProjRep.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

template <TSide S>
TShldBookFrm<S>::TShldBookFrm(QWidget* parent, TShowBill showBill)
    : TFinanceReportFrm(WindowSideOf(S).SummaryFrame, parent), m_ledgerMode(false), m_showBill(std::move(showBill)) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    setObjectName(S == TSide::Receivable ? QStringLiteral("ShldinBookFrm") : QStringLiteral("ShldoutBookFrm"));
    setWindowTitle(side.SummaryTitle);
    // In summary mode the period takes the first two positions of row 0, and the three search
    // edits fill row 1.
    BuildPeriod(0);
    auto edit = [this](const char* name) {
        auto* e = new TqyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edtLookId1 = edit("edtLookId1");
    AddCondition(QStringLiteral("助查码"), edtLookId1, 1, 0);
    edtName1 = edit("edtName1");
    AddCondition(QStringLiteral("公司名称"), edtName1, 1, 1);
    edtTel1 = edit("edtTel1");
    AddCondition(QStringLiteral("联系电话"), edtTel1, 1, 2);

    auto* splitter = new QSplitter(this);
    auto* holder = new QWidget(splitter);
    splitter->addWidget(holder);
    BuildGrid(holder);
    Chart1 = new TBalanceChart(splitter);
    splitter->addWidget(Chart1);
    // The grid gets three quarters of the width and the chart one quarter, by stretch factors 3
    // and 1.
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 1);
    ResultArea()->addWidget(splitter);

    DBGrid1->SetDataSet(m_summary.DataSet());
    DBGrid1->Tag = side.SummaryLayout;
    DBGrid1->LoadLayout(side.SummaryLayout);
    // Narrowing runs after LoadLayout and changes widths only when the user has stored no layout
    // under this key.
    NarrowDefaultColumns(DBGrid1);
    // Every currency column of the summary gets a footer total.
    for (TField* f : m_summary.DataSet()->Fields())
        if (f->DataType() == TFieldType::Currency) DBGrid1->SetFooterSum(f);
    // The sums mean nothing before the first query.
    DBGrid1->SetFooterVisible(false);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("查阅明细"), [this] { OpenLedgerClick(); }},
                           {}});
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { OpenLedgerClick(); }); });
    // Presets the period to the first day of this month through today.
    ResetConditions();
    resize(1100, 620);
}

template <TSide S>
TShldBookFrm<S>::TShldBookFrm(QWidget* parent, int partnerId, const QDate& first, const QDate& last,
                              TShowBill showBill)
    : TFinanceReportFrm(QStringLiteral("请选择一个报表"), parent), m_ledgerMode(true), m_showBill(std::move(showBill)) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    setObjectName(S == TSide::Receivable ? QStringLiteral("ShldinLedgerFrm") : QStringLiteral("ShldoutLedgerFrm"));
    setWindowTitle(side.LedgerTitle);
    cmbReport1 = new QComboBox(this);
    cmbReport1->setObjectName(QStringLiteral("cmbReport1"));
    // Index 0 is the goods ledger and index 1 the statement; Ledger, ChooseReport, RunQuery and
    // PrintClick all test for index 1 this way.
    cmbReport1->addItems({side.GoodsLedger, side.Statement});
    AddCondition(QStringLiteral("报表"), cmbReport1, 0, 0);
    lkpClient1 = AddPickCondition(QStringLiteral("单位"), "lkpClient1", 0, 1);
    if (S == TSide::Receivable)
        lkpClient1->LoadClients();
    else
        lkpClient1->LoadSuppliers();
    // Here row 0 holds the report and partner choices, so the period takes positions 2 and 3 of
    // row 1.
    BuildPeriod(1);

    auto* holder = new QWidget(this);
    ResultArea()->addWidget(holder);
    BuildGrid(holder);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("调出单据"), [this] { OpenBillClick(); }},
                           {side.SettleEntry, [this] { if (m_showBill) m_showBill(SideOf(S).SettleBillType, this, 0); }},
                           {side.ShouldEntry, [this] { if (m_showBill) m_showBill(SideOf(S).ShouldBillType, this, 0); }},
                           {}});
    QObject::connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { OpenBillClick(); }); });
    QObject::connect(cmbReport1, &QComboBox::currentIndexChanged, this, [this](int index) { ChooseReport(index); });
    // addItems already moved the combo to index 0 before the connection existed, so the first
    // report is bound to the grid by this explicit call; m_queried is still false, so no query
    // runs.
    ChooseReport(0);
    // Reset comes before the passed dates so that valid dates override the defaults; an invalid
    // date keeps the first day of the month or today.
    ResetConditions();
    if (first.isValid()) dtpBegin1->SetAsDate(first);
    if (last.isValid()) dtpEnd1->SetAsDate(last);
    // A partner id of 0 or less leaves the choice empty, and RunQuery then returns without
    // querying.
    if (partnerId > 0) lkpClient1->SelectById(partnerId);
    resize(1000, 600);
}

template <TSide S> void TShldBookFrm<S>::BuildPeriod(int row) {
    // Summary mode puts the pickers at positions 0 and 1 of the given row, ledger mode at 2 and 3.
    dtpBegin1 = AddDateCondition(QStringLiteral("时段"), "dtpBegin1", row, m_ledgerMode ? 2 : 0);
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), "dtpEnd1", row, m_ledgerMode ? 3 : 1);
}

template <TSide S> void TShldBookFrm<S>::BuildGrid(QWidget* holder) {
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new TqyDBGrid(holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    layout->addWidget(DBGrid1);
    SetMenuGrid([this] { return DBGrid1; });
}

template <TSide S> TQyClientDataSet& TShldBookFrm<S>::Ledger() {
    // Any other index, including -1 when nothing is selected, gives the goods ledger.
    if (cmbReport1->currentIndex() == 1) return m_statement;
    return m_goods;
}

template <TSide S> void TShldBookFrm<S>::ChooseReport(int index) {
    const TFinanceWindowSide& side = WindowSideOf(S);
    // Switching reports rebinds the grid to the other data set and its layout, and sets the footer
    // sums on its InFund and OutFund columns.
    const int layout = index == 1 ? side.StatementLayout : side.GoodsLedgerLayout;
    TDataSet* ds = index == 1 ? m_statement.DataSet() : m_goods.DataSet();
    DBGrid1->SetDataSet(ds);
    DBGrid1->Tag = layout;
    DBGrid1->LoadLayout(layout);
    NarrowDefaultColumns(DBGrid1);
    DBGrid1->SetFooterSum(ds->FieldByName(QStringLiteral("InFund")));
    DBGrid1->SetFooterSum(ds->FieldByName(QStringLiteral("OutFund")));
    DBGrid1->SetFooterVisible(true);
    // Once a query has run, switching reports runs the new report at once with the same
    // conditions; before that, only the grid is rebound.
    if (m_queried) Query();
}

template <TSide S> void TShldBookFrm<S>::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDate(QDate::currentDate());
    // The search edits exist only in summary mode and stay null in ledger mode, hence the null
    // test.
    for (TqyEdit* e : {edtLookId1, edtName1, edtTel1})
        if (e) e->clear();
}

template <TSide S> void TShldBookFrm<S>::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    const QDate first = DateOf(dtpBegin1), last = DateOf(dtpEnd1);
    double ms = 0;
    if (m_ledgerMode) {
        const int partner = IdOf(lkpClient1);
        // Without a chosen partner the status text is cleared and m_queried stays false, so a
        // later report switch does not query either.
        if (partner <= 0) {
            lblTime1->clear();
            return;
        }
        ms = cmbReport1->currentIndex() == 1 ? m_statement.Query(partner, first, last)
                                             : m_goods.Query(partner, first, last);
    } else {
        // The progress bar is visible only around the summary query, which reports its progress
        // through this feed.
        ProgressBar1->setVisible(true);
        m_summary.OnProgress = ProgressFeed();
        ms = m_summary.Query({.LookId = edtLookId1->text().trimmed(),
                              .Name = edtName1->text().trimmed(),
                              .Tel = edtTel1->text().trimmed()},
                             first, last);
        ProgressBar1->setVisible(false);
        // The footer sums hidden since construction are shown from the first summary query on.
        DBGrid1->SetFooterVisible(true);
        const TDataSet* rows = m_summary.DataSet();
        // The chart is redrawn from the summary rows, labelled by the side's partner column and
        // measured by the balance field.
        Chart1->Show(*rows, rows->FieldByName(WindowSideOf(S).PartnerColumn), m_summary.BalanceFundFld);
    }
    m_queried = true;
    // The queries return milliseconds and ShowDuration gets seconds: 1500 ms shows as 1.5.
    ShowDuration(ms / 1000);
}

template <TSide S> void TShldBookFrm<S>::OpenLedgerClick() {
    if (m_summary.DataSet()->IsEmpty()) return;
    // The ledger opens for the current summary row's partner and for the same period as this
    // window.
    ShowLedger(this, m_summary.PartnerIdFld->AsInteger(), DateOf(dtpBegin1), DateOf(dtpEnd1), m_showBill);
}

template <TSide S> void TShldBookFrm<S>::OpenBillClick() {
    TDataSet* ds = Ledger().DataSet();
    // Rows with a BillId of 0 or less open nothing; otherwise the row's TypeId tells m_showBill
    // which document window to use.
    if (ds->IsEmpty() || !m_showBill) return;
    const int billId = ds->FieldByName(QStringLiteral("BillId"))->AsInteger();
    if (billId > 0) m_showBill(ds->FieldByName(QStringLiteral("TypeId"))->AsInteger(), this, billId);
}

template <TSide S> void TShldBookFrm<S>::PrintClick() {
    const TFinanceWindowSide& side = WindowSideOf(S);
    if (!m_ledgerMode) {
        // The summary prints through the report chooser of the side's summary group; the ledgers
        // print through TActor with their own variables.
        TReporterFrm::Execute(QList<TDataSet*>{m_summary.DataSet()}, side.SummaryGroup);
        return;
    }
    TProjRep report;
    // The report reads the shown ledger as d0, plus the partner's name and the period as
    // year-month-day text.
    report.AddDataSet(QStringLiteral("d0"), Ledger().DataSet());
    report.AddVariable(side.PartnerVariable, lkpClient1->currentText());
    report.AddVariable(QStringLiteral("BeginDate"), DateOf(dtpBegin1).toString(QStringLiteral("yyyy-MM-dd")));
    report.AddVariable(QStringLiteral("EndDate"), DateOf(dtpEnd1).toString(QStringLiteral("yyyy-MM-dd")));
    TActor::Execute(report, cmbReport1->currentIndex() == 1 ? side.StatementGroup : side.GoodsLedgerGroup);
}

template <TSide S> TShldBookFrm<S>* TShldBookFrm<S>::ShowSummary(QWidget* owner, TShowBill showBill) {
    // The right is checked before the window is created.
    Operator.RequireRight(WindowSideOf(S).BookRight);
    auto* frm = new TShldBookFrm(owner, std::move(showBill));
    frm->show();
    return frm;
}

template <TSide S>
TShldBookFrm<S>* TShldBookFrm<S>::ShowLedger(QWidget* owner, int partnerId, const QDate& first, const QDate& last,
                                             TShowBill showBill) {
    Operator.RequireRight(WindowSideOf(S).BookRight);
    auto* frm = new TShldBookFrm(owner, partnerId, first, last, std::move(showBill));
    frm->show();
    // Only a known partner triggers an immediate query; otherwise the user picks one first.
    if (partnerId > 0) frm->Query();
    return frm;
}

// These two instantiations match the extern template declarations in the header.
template class TShldBookFrm<TSide::Receivable>;
template class TShldBookFrm<TSide::Payable>;
