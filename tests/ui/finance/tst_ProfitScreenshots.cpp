// Screenshots of the profit summary with its monthly chart, before and after the cost of goods
// sold is recalculated, and of the cost-rate reports on the demonstration firm, over the last
// half year.

#include "ui/support/ScreenshotTest.h"

#include "ui/base/TqyDateTimePicker.h"
#include "ui/finance/TBWCCRateFrm.h"
#include "ui/finance/TProfitChart.h"
#include "ui/finance/TProfitReportsFrm.h"

#include <QApplication>
#include <QComboBox>

class ProfitScreenshots : public ScreenshotTest {};

INSTANTIATE_DB_TEST(ProfitScreenshots);

TEST_P(ProfitScreenshots, ProfitAndCostRateOfTheDemonstrationFirm) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    OpenDemonstrationFirm();
    const QDate today = QDate::currentDate();
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-5);

    TProfitReportsFrm profit;
    profit.dtpBegin1->SetAsDate(first);
    profit.dtpEnd1->SetAsDate(today);
    profit.Query();
    EXPECT_EQ(profit.Chart1->Categories().size(), 6);
    Save(&profit, PathOf(QStringLiteral("profit-summary-with-monthly-chart-before-costing.png")));
    profit.RecostClick();
    QApplication::processEvents();
    Save(&profit, PathOf(QStringLiteral("profit-summary-after-recalculating-costs.png")));

    TBWCCRateFrm rate;
    rate.dtpBegin1->SetAsDate(first);
    rate.dtpEnd1->SetAsDate(today);
    rate.Query();
    Save(&rate, PathOf(QStringLiteral("cost-rate-by-goods-category.png")));
    rate.cmbReport1->setCurrentIndex(1);
    rate.Query();
    QApplication::processEvents(); // the status line takes the width of its new text
    Save(&rate, PathOf(QStringLiteral("cost-rate-by-goods-item.png")));
}
