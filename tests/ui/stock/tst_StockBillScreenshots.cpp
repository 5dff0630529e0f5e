// Screenshots of the transfer and stock-count windows, a count's colour by size grid and the
// count finder on the demonstration firm.

#include "ui/support/ScreenshotTest.h"

#include "ui/support/PdfBillPrinter.h"
#include "ui/stock/TColorSizeFrm.h"
#include "ui/stock/TMoveBillFrm.h"
#include "ui/stock/TRegulateBillFrm.h"
#include "ui/grid/TqyBillGrid.h"
#include "core/TSetModel.h"

#include <QApplication>

class StockBillScreenshots : public ScreenshotTest {};

INSTANTIATE_DB_TEST(StockBillScreenshots);

TEST_P(StockBillScreenshots, TransferAndCountWindowsColourSizeGridAndCountFinderOfTheDemonstrationFirm) {
    if (Engine() != TEngine::SQLite) GTEST_SKIP() << "one set of pictures is enough";
    OpenDemonstrationFirm();

    TMoveBillFrm move;
    int id = 0;
    ASSERT_TRUE(TMoveBill::LastId(id));
    ASSERT_TRUE(move.LoadBill(id));
    EXPECT_FALSE(move.Lines().IsEmpty());
    move.resize(1100, 560);
    Save(&move, PathOf(QStringLiteral("transfer-window.png")));

    // The transfer as printed with the first template of its group.
    const QString pdf = temp.filePath(QStringLiteral("transfer.pdf"));
    PrintBillsToPdf(pdf);
    move.PrintClick();
    SetBillPrinter(nullptr);
    ASSERT_TRUE(QFile::exists(pdf));
    SavePdfPage(pdf, QStringLiteral("transfer-bill-printed"));

    TRegulateBillFrm count;
    ASSERT_TRUE(TRegulateBill::LastId(id));
    ASSERT_TRUE(count.LoadBill(id));
    EXPECT_FALSE(count.Lines().IsEmpty());
    count.resize(1100, 560);
    count.show();
    QApplication::processEvents();
    // The book, counted and gain-or-loss columns in view.
    const int counted = count.DBGrid1->SetModel()->ColumnOf(count.Lines().ReguQtyFld);
    count.DBGrid1->scrollTo(count.DBGrid1->model()->index(0, counted));
    Save(&count, PathOf(QStringLiteral("stock-count-window.png")));

    // The first line kept by colour and size.
    TDataSet* lines = count.Lines().DataSet();
    for (lines->First(); !lines->Eof() && count.Lines().ColorFld->AsString().isEmpty();) lines->Next();
    const int ware = count.Lines().WareIdFld->AsInteger();
    TColorSizeFrm grid(count.Lines().WareCodeFld->AsString(), count.ColorSizesOf(ware), true, &count);
    grid.show();
    QApplication::processEvents();
    grid.GoTo(count.Lines().ColorFld->AsString(), count.Lines().SizeFld->AsString());
    Save(&grid, PathOf(QStringLiteral("stock-count-colour-size-grid.png")));

    TRegulateFinderFrm* finder = count.EnsureFinder();
    finder->Reset();
    finder->Query();
    EXPECT_FALSE(finder->List().IsEmpty());
    Save(finder, PathOf(QStringLiteral("stock-count-finder.png")));
    Operator.Clear();
}
