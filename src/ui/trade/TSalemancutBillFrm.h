#pragma once
// "销售提成": a salesman's commission document on the document window. "选择单据" opens the sale
// picker over that salesman's sales not yet on any commission; the totals follow the lines;
// "计提" computes the commission with the chosen formula; "..." beside the formula opens the
// formula window.

#include "ui/documents/TDocumentBillFrm.h"
#include "ui/trade/TSalemancutPickFrm.h"

#include "trade/TSalemancutBill.h"
#include "trade/TSalemancutdlSet.h"

#include <QPointer>
#include <functional>

class QPushButton;
class QToolButton;
class TComboBox;
class TqyDateTimePicker;
class TqyEdit;

class TSalemancutBillFrm : private TLineSetHolder<TSalemancutdlSet>,
                           public TDocumentBillFrm<TSalemancutBill, TDocumentFrm> {
public:
    // openSale: opens a sale document (the facade's); may be empty.
    explicit TSalemancutBillFrm(QWidget* parent = nullptr, std::function<void(QWidget*, int)> openSale = {});
    ~TSalemancutBillFrm() override;

    // Creates and shows the window on a document (0 or less: the latest one; none: the window
    // shows nothing, without a message).
    static TSalemancutBillFrm* Open(QWidget* owner, int id, std::function<void(QWidget*, int)> openSale = {});

    // Adds the sale as a line unless a line has it (the cursor then goes to that line); false
    // in states 3 and 4 or for an Id that is no sale.
    bool PickSale(int saleId);
    // "计提": the commission of the shown totals by the selected formula; false (after the
    // message) when the formula is missing or cannot be evaluated.
    bool Compute();

    TSalemancutdlSet& Lines() { return m_lineSet; }
    TSalemancutPickFrm* Picker() const { return m_picker; }

    QLabel *lblSaleman1, *lblFormula1;
    TqyDateTimePicker* dtpDate1;
    TComboBox *lkpSaleman1, *lkpFormula1;
    QToolButton *btnSaleman1, *btnFormula1;
    TqyEdit *edtBillt1, *edtFundt1, *edtQtyt1, *edtNote1, *edtCutfund1;
    QPushButton* btnCompute1;
    QAction* OpenSaleAction1;

protected:
    void ShowRecord(const RSalemancut& r) override;
    RSalemancut BuildRecord() override;
    QString Validate(const RSalemancut& r) override { return TSalemancutBill::Validate(r); }
    void StartNew(RSalemancut& r) override;
    void PrintCurrent() override;
    TDocumentFinderFrm* CreateFinder() override;
    void AddLine() override;
    void MarkRequiredFields() override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildHeader();
    void BuildBottom();
    void SetupGrid();
    void ShowTotals();
    void EditFormulas();

    std::function<void(QWidget*, int)> m_openSale;
    QPointer<TSalemancutPickFrm> m_picker;
};
