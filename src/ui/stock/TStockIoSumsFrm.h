#pragma once
// The movement summaries window: a report chooser in the title band switches between
// "收发存汇总表" (receipts, issues and balances per goods item) and "收发类型汇总表" (the same by
// movement type); each keeps its own result and grid, made on first use. "明细" opens the stock
// ledger of the row's goods item.

#include "ui/stock/TStockReportFrm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QStackedWidget;
class TStockIoReport;
class TStockIoSums;
class TStockIoTypeSums;
class TqyDateTimePicker;

class TStockIoSumsFrm : public TStockReportFrm {
    Q_OBJECT
public:
    explicit TStockIoSumsFrm(QWidget* parent = nullptr);
    ~TStockIoSumsFrm() override;

    enum Report { IoSums = 0, IoTypeSums = 1 };
    // Makes the report's result and grid when first chosen and brings its grid to the front.
    void ChooseReport(int report);
    int CurrentReport() const;

    QComboBox* cbxReport1;
    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    QCheckBox* chkHide1;
    QStackedWidget* pnlGrids1;
    TqyDBGrid* CurrentGrid() const;
    TStockIoSums* Sums() const;
    TStockIoTypeSums* TypeSums() const;

    void DetailClick();
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    TStockIoReport* CurrentSet() const { return m_reports[CurrentReport()].get(); }

    std::unique_ptr<TStockIoReport> m_reports[2];
    TqyDBGrid* m_grids[2] = {nullptr, nullptr};
};
