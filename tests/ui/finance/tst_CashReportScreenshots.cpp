// Screenshots of the cash report windows on the demonstration firm: the account balances, an
// account's ledger and the expense query.

#include "ui/support/ScreenshotTest.h"

#include "ui/base/TComboBox.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/finance/TBankBookFrm.h"
#include "ui/finance/TBankFundSetFrm.h"
#include "ui/finance/TOutlayListFrm.h"

class CashReportScreenshots : public ScreenshotTest {};

INSTANTIATE_DB_TEST(CashReportScreenshots);

TEST_P(CashReportScreenshots, CashReportWindowsOfTheDemonstrationFirm) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    OpenDemonstrationFirm();

    TBankFundSetFrm balances(nullptr, {});
    balances.Query();
    Save(&balances, PathOf(QStringLiteral("account-balances.png")));

    // The first account over the whole history.
    TBankBookFrm ledger(nullptr, {});
    ledger.lkpBank1->setCurrentIndex(0);
    ledger.dtpBegin1->SetAsDate(QDate(2000, 1, 1));
    ledger.Query();
    Save(&ledger, PathOf(QStringLiteral("account-ledger-of-the-cash-account.png")));

    // Every expense: the conditions cleared.
    TOutlayListFrm expenses(nullptr, {});
    expenses.Reset();
    expenses.Query();
    Save(&expenses, PathOf(QStringLiteral("expense-query-all-expenses.png")));
}
