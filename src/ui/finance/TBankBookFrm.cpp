/*
 * Provides the ledger window of one cash or bank account for a chosen period, queried through
 * m_book. The current row opens its document by type and Id through m_showBill. The menu also asks
 * the facade for bill types 10, 11 and 12. Printing passes the ledger, the account name and the
 * period to TActor with group 53. ShowFor picks the account and queries at once.
 */
#include "ui/finance/TBankBookFrm.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TActor.h"
#include "core/TOperator.h"
#include "reports/TProjRep.h"

#include <QLabel>
#include <QVBoxLayout>

TBankBookFrm::TBankBookFrm(QWidget* parent, TShowBill showBill)
    : TFinanceReportFrm(QStringLiteral("现金银行对账单"), parent), m_showBill(std::move(showBill)) {
    setObjectName(QStringLiteral("BankBookFrm"));
    setWindowTitle(QStringLiteral("报表"));
    dtpBegin1 = AddDateCondition(QStringLiteral("时段"), "dtpBegin1", 0, 0);
    dtpEnd1 = AddDateCondition(QStringLiteral("至"), "dtpEnd1", 0, 1);
    lkpBank1 = AddPickCondition(QStringLiteral("帐户"), "lkpBank1", 0, 2);
    lkpBank1->LoadBanks();

    // The printed columns share the page by these widths: the day and the figures whole, the
    // texts narrower than they may grow.
    m_book.BizDateFld->DisplayWidth = 14;
    m_book.BriefFld->DisplayWidth = 16;
    m_book.BillCodeFld->DisplayWidth = 16;
    m_book.BillNoteFld->DisplayWidth = 30;
    DBGrid1 = AddResultGrid(m_book.DataSet(), Layout, {m_book.InFundFld, m_book.OutFundFld}, [this] { OpenBillClick(); });
    // Each entry asks the facade for a window of its type with Id 0. Without showBill these
    // entries do nothing.
    auto bill = [this](int type) {
        return [this, type] {
            if (m_showBill) m_showBill(type, this, 0);
        };
    };
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("调出单据"), [this] { OpenBillClick(); }},
                           {},
                           {QStringLiteral("其它收入"), bill(10)},
                           {QStringLiteral("费用开支"), bill(11)},
                           {QStringLiteral("存取款"), bill(12)},
                           {}});
    ResetConditions();
    resize(1000, 600);
}

void TBankBookFrm::ResetConditions() {
    dtpBegin1->PresetFirstDayOfMonth();
    dtpEnd1->SetAsDate(QDate::currentDate());
}

void TBankBookFrm::RunQuery() {
    // With no account chosen the query is skipped and the grid keeps its earlier rows.
    const int bankId = IdOf(lkpBank1);
    if (bankId <= 0) return;
    lblTime1->setText(QStringLiteral("正在查询..."));
    const double ms = m_book.Query(bankId, DateOf(dtpBegin1), DateOf(dtpEnd1));
    DBGrid1->SetFooterVisible(true);
    ShowDuration(ms / 1000);
}

void TBankBookFrm::OpenBillClick() {
    // Reads the current row's type and Id, and does nothing on an empty ledger or without a
    // callback.
    if (m_book.DataSet()->IsEmpty() || !m_showBill) return;
    // The opening line belongs to no document.
    if (const int billId = m_book.BillIdFld->AsInteger(); billId > 0)
        m_showBill(m_book.TypeIdFld->AsInteger(), this, billId);
}

void TBankBookFrm::PrintClick() {
    TProjRep report;
    FillReport(report);
    TActor::Execute(report, ReportGroup);
}

void TBankBookFrm::FillReport(TProjRep& report) {
    report.AddDataSet(QStringLiteral("d0"), m_book.DataSet());
    report.AddVariable(QStringLiteral("BankName"), lkpBank1->currentText());
    report.AddVariable(QStringLiteral("BeginDate"), DateOf(dtpBegin1).toString(QStringLiteral("yyyy-MM-dd")));
    report.AddVariable(QStringLiteral("EndDate"), DateOf(dtpEnd1).toString(QStringLiteral("yyyy-MM-dd")));
}

// With bankId not above 0 the last account is selected; an empty list gives index -1. The query
// runs with the constructor's period, the first of this month to today.
TBankBookFrm* TBankBookFrm::ShowFor(QWidget* owner, int bankId, TShowBill showBill) {
    Operator.RequireRight(Right);
    auto* frm = new TBankBookFrm(owner, std::move(showBill));
    if (bankId > 0)
        frm->lkpBank1->SelectById(bankId);
    else
        frm->lkpBank1->setCurrentIndex(frm->lkpBank1->count() - 1);
    frm->show();
    frm->Query();
    return frm;
}
