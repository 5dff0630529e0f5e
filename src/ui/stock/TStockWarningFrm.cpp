/*
 * Builds the stock warning window: no conditions, one TStockWarning owned for the window's
 * lifetime, and its grid in the result area. A query calculates with the progress feed and shows
 * the time taken; printing hands only the result data set to the reporter.
 */
#include "ui/stock/TStockWarningFrm.h"

#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/reports/TReporterFrm.h"
#include "stock/TStockWarning.h"

#include <QElapsedTimer>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The report group is passed to TReporterFrm and the layout key to the result grid.
constexpr int ReportGroup = 22;
constexpr int LayoutKey = 128;
} // namespace

TStockWarningFrm::TStockWarningFrm(QWidget* parent)
    : TStockReportFrm(QStringLiteral(" 库存报警表 "), parent), m_warning(std::make_unique<TStockWarning>()) {
    setObjectName(QStringLiteral("StockWarningFrm"));
    btnReset1->setVisible(false); // nothing to reset
    auto* holder = new QWidget(this);
    ResultArea()->addWidget(holder);
    DBGrid1 = new TqyDBGrid(LayoutKey, m_warning->DataSet(), holder);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    // Uses NarrowDefaultColumns directly rather than FitStockGrid, so the amount widening and the
    // hidden goods columns do not apply here.
    NarrowDefaultColumns(DBGrid1, 100, 72);
    AddMenuItems(DBGrid1, {{QStringLiteral("打印"), [this] { PrintClick(); }}, {}});
    SetMenuGrid([this] { return DBGrid1; });
    // Replaces the base window's 1000×600 size.
    resize(800, 500);
}

TStockWarningFrm::~TStockWarningFrm() = default;

void TStockWarningFrm::RunQuery() {
    QElapsedTimer timer;
    timer.start();
    ProgressBar1->setVisible(true);
    m_warning->OnProgress = ProgressFeed();
    m_warning->Calculate();
    ProgressBar1->setVisible(false);
    // For example, 2350 elapsed milliseconds shows as 2.35 seconds.
    ShowDuration(timer.elapsed() / 1000.0);
}

// Only the result is passed; this window has no where-record.
void TStockWarningFrm::PrintClick() { TReporterFrm::Execute({m_warning->DataSet()}, ReportGroup); }
