#pragma once
// "提示": the goods a document would drive below zero, shown by the document stock check before
// the save goes on (warning) or is rolled back (refused).

#include "ui/base/TaFrm.h"

class QLabel;
class QPushButton;
class TStockCheckSet;
class TqyDBGrid;

class TStockNotEnoughDlgFrm : public TaFrm {
    Q_OBJECT
public:
    // Shows the rows (not owned; they must outlive the dialog).
    TStockNotEnoughDlgFrm(TStockCheckSet& rows, QWidget* parent = nullptr);

    // Shows the dialog modally over the active window.
    static void Execute(TStockCheckSet& rows);
    // Makes the document stock check show its rows in this dialog.
    static void Install();

    QLabel* lblText1;
    TqyDBGrid* DBGrid1;
    QPushButton *btnOK1, *btnHelp1, *btnFunction1;

protected:
    void PlaceOnFirstShow() override;

private:
    TStockCheckSet& m_rows;
};
