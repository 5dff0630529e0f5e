// Screenshots of the profit summary with its monthly chart and of the cost-rate reports on
// the demonstration firm, over the last half year.

#include "ui/support/ScreenshotTest.h"

#include "ui/base/TqyDateTimePicker.h"
#include "ui/finance/TBWCCRateFrm.h"
#include "ui/finance/TProfitChart.h"
#include "ui/finance/TProfitReportsFrm.h"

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
    Save(&profit, PathOf(QStringLiteral("profit-summary-with-monthly-chart.png")));

    TBWCCRateFrm rate;
    rate.dtpBegin1->SetAsDate(first);
    rate.dtpEnd1->SetAsDate(today);
    rate.Query();
    Save(&rate, PathOf(QStringLiteral("cost-rate-by-goods-category.png")));
    rate.cmbReport1->setCurrentIndex(1);
    rate.Query();
    Save(&rate, PathOf(QStringLiteral("cost-rate-by-goods-item.png")));
}
