#pragma once
// What the finance report windows add to the report window: Return or Enter that no control
// took runs "查找" (the keyboard alone reaches the figures), a lookup list with its "..." picker
// as a condition, the period read from its pickers, and the result grid.

#include "ui/stock/TStockReportFrm.h"

#include <QDate>
#include <QList>

class TDataSet;
class TField;

class TFinanceReportFrm : public TStockReportFrm {
protected:
    using TStockReportFrm::TStockReportFrm;

    // A lookup list and its "..." button (the table's pick dialog) at (row, column pair).
    TComboBox* AddPickCondition(const QString& caption, const char* name, int row, int pair);
    // The result grid over the rows with its layout key; without a stored layout its columns
    // fit the window, the figures wide enough for a minus sign and millions. Footer sums of the
    // fields, hidden until a query shows them; "功能 ▼" shows its menu and a double click runs
    // onDoubleClick guarded.
    TqyDBGrid* AddResultGrid(TDataSet* rows, int layout, const QList<const TField*>& sums,
                             std::function<void()> onDoubleClick, int textWidth = 100);
    // The picker's day; invalid when it has none.
    static QDate DateOf(const TqyDateTimePicker* picker);
    // The list's Id; 0 when nothing is chosen.
    static int IdOf(const TComboBox* list);

    void keyPressEvent(QKeyEvent* event) override;
};
