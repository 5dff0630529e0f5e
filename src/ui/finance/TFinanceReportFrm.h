#pragma once
// What the finance report windows add to the report window: Return or Enter that no control
// took runs "查找" (the keyboard alone reaches the figures), a lookup list with its "..." picker
// as a condition, and the period read from its pickers.

#include "ui/stock/TStockReportFrm.h"

#include <QDate>

class TFinanceReportFrm : public TStockReportFrm {
protected:
    using TStockReportFrm::TStockReportFrm;

    // A lookup list and its "..." button (the table's pick dialog) at (row, column pair).
    TComboBox* AddPickCondition(const QString& caption, const char* name, int row, int pair);
    // The picker's day; invalid when it has none.
    static QDate DateOf(const TqyDateTimePicker* picker);
    // The list's Id; 0 when nothing is chosen.
    static int IdOf(const TComboBox* list);

    void keyPressEvent(QKeyEvent* event) override;
};
