#include "ui/finance/TBankFundSetFrm.h"

#include "ui/base/TqyEdit.h"
#include "ui/finance/TBankBookFrm.h"
#include "ui/grid/GridWidths.h"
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

    DBGrid1 = new TqyDBGrid(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    ResultArea()->addWidget(DBGrid1);
    SetMenuGrid([this] { return DBGrid1; });
    // Room for a minus sign and millions.
    m_funds.BalanceFundFld->DisplayWidth = 16;
    DBGrid1->SetDataSet(m_funds.DataSet());
    DBGrid1->Tag = Layout;
    DBGrid1->LoadLayout(Layout);
    NarrowDefaultColumns(DBGrid1, 160, 130);
    DBGrid1->SetFooterSum(m_funds.BalanceFundFld);
    // The sum means nothing before the first query.
    DBGrid1->SetFooterVisible(false);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }},
                           {QStringLiteral("查阅明细"), [this] { OpenBookClick(); }},
                           {}});
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { OpenBookClick(); }); });
    resize(640, 480);
}

void TBankFundSetFrm::ResetConditions() { edtName1->clear(); }

void TBankFundSetFrm::RunQuery() {
    lblTime1->setText(QStringLiteral("正在查询..."));
    ProgressBar1->setVisible(true);
    m_funds.OnProgress = ProgressFeed();
    const double ms = m_funds.Query(edtName1->text().trimmed());
    ProgressBar1->setVisible(false);
    DBGrid1->SetFooterVisible(true);
    ShowDuration(ms / 1000);
}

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
