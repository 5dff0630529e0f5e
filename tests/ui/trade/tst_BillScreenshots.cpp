// Screenshots of the purchase and sale windows, the finder and a printed sale bill on the
// demonstration firm, saved where TRADEBOOK_SCREENSHOT_DIR points (docs/screenshots when
// refreshing them), else in a temporary folder.

#include "ui/support/ScreenshotTest.h"

#include "core/TCompany.h"
#include "core/TDisplaySettings.h"
#include "core/TOperator.h"
#include "data/DatabaseCreator.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"
#include "reports/TReportExport.h"
#include "ui/support/PdfBillPrinter.h"
#include "ui/trade/TBuyBillwmFrm.h"
#include "ui/trade/TSaleBillwmFrm.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>

// Adds nothing to ScreenshotTest; every engine instance runs, but the test skips all but SQLite.
class BillScreenshots : public ScreenshotTest {};

INSTANTIATE_DB_TEST(BillScreenshots);

TEST_P(BillScreenshots, PurchaseAndApprovedSaleWindowsFinderAndPrintedBillOfTheDemonstrationFirm) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    OpenDemonstrationFirm();

    TBuyBillwmFrm buy;
    int id = 0;
    // LastId gives the newest purchase of the demonstration data, which the window then loads.
    ASSERT_TRUE(TBuyBill::LastId(id));
    ASSERT_TRUE(buy.LoadBill(id));
    buy.resize(1100, 560);
    Save(&buy, PathOf(QStringLiteral("purchase-window.png")));

    TSaleBillwmFrm sale;
    ASSERT_TRUE(TSaleBill::LastId(id));
    ASSERT_TRUE(sale.LoadBill(id));
    // The sale is approved here unless the demonstration data already left it approved.
    if (sale.State() != TBillwmFrm::Approved) sale.CheckClick();
    ASSERT_EQ(sale.State(), TBillwmFrm::Approved);
    sale.resize(1100, 560);
    Save(&sale, PathOf(QStringLiteral("sale-window-approved.png")));

    TSaleFinderFrm* finder = sale.EnsureFinder();
    EXPECT_FALSE(finder->List().IsEmpty());
    Save(finder, PathOf(QStringLiteral("sale-finder.png")));

    const QString pdf = temp.filePath(QStringLiteral("sale.pdf"));
    // The printer hook is set only around PrintClick and cleared right after, so the bill goes to
    // sale.pdf and no later print uses the hook.
    PrintBillsToPdf(pdf);
    sale.PrintClick();
    SetBillPrinter(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    // The PDF exists even when pdftoppm is missing; only its picture is then skipped.
    if (!SavePdfPage(pdf, QStringLiteral("sale-bill-printed"))) GTEST_SKIP() << "pdftoppm is not installed";
    // OpenDemonstrationFirm logged sa in, so the operator is cleared again at the end.
    Operator.Clear();
}
