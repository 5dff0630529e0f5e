/*
 * Provides the account balance window, which has one name filter. RunQuery passes the trimmed text
 * to m_funds with progress feedback. The current row opens TBankBookFrm for its account and passes
 * the same showBill along. Printing goes through TReporterFrm with group 52.
 */
#include "ui/finance/TBankFundSetFrm.h"

#include "ui/base/TqyEdit.h"
#include "ui/finance/TBankBookFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "core/TOperator.h"

#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

TBankFundSetFrm::TBankFundSetFrm(QWidget* parent, TShowBill showBill)
    : TFinanceReportFrm(QStringLiteral("账户余额表"), parent), m_showBill(std::move(showBill)) {
    setObjectName(QStringLiteral("BankFundSetFrm"));
    edtName1 = new TqyEdit(this);
    edtName1->setObjectName(QStringLiteral("edtName1"));
    // The one condition: Return runs "查找" rather than leaving the field.
    edtName1->SetTabOnEnter(false);
    AddCondition(QStringLiteral("帐户名称"), edtName1, 0, 0);

    DBGrid1 = AddResultGrid(m_funds.DataSet(), Layout, {m_funds.BalanceFundFld}, [this] { OpenBookClick(); }, 160);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("查阅明细"), [this] { OpenBookClick(); }},
                           {}});
    resize(640, 480);
}

void TBankFundSetFrm::ResetConditions() { edtName1->clear(); }

void TBankFundSetFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    ProgressBar1->setVisible(true);
    m_funds.OnProgress = ProgressFeed();
    // Trimming keeps stray spaces from narrowing the match; an empty filter passes an empty
    // string.
    const double ms = m_funds.Query(edtName1->text().trimmed());
    ProgressBar1->setVisible(false);
    DBGrid1->SetFooterVisible(true);
    ShowDuration(ms / 1000);
}

// Each call opens a new ledger window owned by this one, already queried for this month.
void TBankFundSetFrm::OpenBookClick() {
    if (m_funds.DataSet()->IsEmpty()) return;
    TBankBookFrm::ShowFor(this, m_funds.BankIdFld->AsInteger(), m_showBill);
}

void TBankFundSetFrm::PrintClick() { TReporterFrm::Execute(QList<TDataSet*>{m_funds.DataSet()}, ReportGroup); }

TBankFundSetFrm* TBankFundSetFrm::ShowNew(QWidget* owner, TShowBill showBill) {
    Operator.RequireRight(Right);
    auto* frm = new TBankFundSetFrm(owner, std::move(showBill));
    frm->show();
    return frm;
}
