#pragma once
// What the finance report windows add to the report window: a lookup list with its "..."
// picker as a condition, the period read from its pickers, and the result grid that a Return
// on a row opens.

#include "ui/stock/TStockReportFrm.h"

#include <QDate>
#include <QList>
#include <QVariant>

class TDataSet;
class TField;

class TFinanceReportFrm : public TStockReportFrm {
protected:
    using TStockReportFrm::TStockReportFrm;

    // A lookup list and its "..." button (the table's pick dialog) at (row, column pair); with
    // noneText the empty list says what nothing chosen means ("(全部)"). Return in the list runs
    // "查找" instead of moving on: the conditions are chosen, the query wanted.
    TComboBox* AddPickCondition(const QString& caption, const char* name, int row, int pair,
                                const QString& noneText = {});
    // The field with a "..." button after it that runs pick guarded.
    QWidget* WithPicker(QWidget* field, std::function<void()> pick);
    // The result grid over the rows with its layout key; without a stored layout its columns
    // fit the window, the figures wide enough for a minus sign and millions. Footer sums of the
    // fields, hidden until a query shows them; "功能 ▼" shows its menu. A double click or Return
    // on a row runs openRow guarded. The grid comes next after the conditions in the tab order,
    // before the buttons.
    TqyDBGrid* AddResultGrid(TDataSet* rows, int layout, const QList<const TField*>& sums,
                             std::function<void()> openRow, int textWidth = 100);
    // The picker's day; invalid when it has none.
    static QDate DateOf(const TqyDateTimePicker* picker);
    // The same as a condition value: the day at midnight, null when the picker has none.
    static QVariant DayOf(const TqyDateTimePicker* picker);
    // The list's Id; 0 when nothing is chosen.
    static int IdOf(const TComboBox* list);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QObject*> m_pickLists;
    TqyDBGrid* m_grid = nullptr;
    std::function<void()> m_openRow;
};
