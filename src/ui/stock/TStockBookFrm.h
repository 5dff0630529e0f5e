#pragma once
// The stock ledger window "存货明细账": the ledger of one goods item in a warehouse over a
// period. "<<" and ">>" step to the previous and next goods item, "★" opens its property
// window; a row opens its document ("调出单据"), a sale row the explanation of its cost.

#include "ui/stock/TStockReportFrm.h"

#include <memory>

class QToolButton;
class TStockBook;
class TqyDateTimePicker;

class TStockBookFrm : public TStockReportFrm {
    Q_OBJECT
public:
    explicit TStockBookFrm(QWidget* parent = nullptr);
    ~TStockBookFrm() override;

    // Tests right 32, shows a new window for the goods item (-1: the first one) and the
    // warehouse (-1: none; 0: the first one) and runs the query. Returns the window (it frees itself when closed).
    static TStockBookFrm* ShowFor(QWidget* owner, int wareId, int houseId);

    TqyDateTimePicker *dtpBegin1, *dtpEnd1;
    TEdit* edtWare1;
    TqyEdit *edtPartNo2, *edtBrand1, *edtUnit1, *edtCostName1;
    QToolButton *btnPrior1, *btnNext1, *btnProp1, *btnWare1;
    TqyDBGrid* DBGrid1;
    TStockBook& Book() const { return *m_book; }
    int WareId() const { return m_wareId; }

    // Holds the goods item (0 or less: none) and runs the query.
    void SetWare(int wareId);
    void SelectHouse(int houseId);
    void OpenBillClick();
    void ExplainCostClick();
    void PrintClick();

protected:
    void RunQuery() override;
    void ResetConditions() override;

private:
    std::unique_ptr<TStockBook> m_book;
    int m_wareId = 0;
};
