#pragma once
// What the profit and cost-rate windows add to the report window: lookup conditions with a
// "..." picker where nothing chosen means every one, dates read as conditions, and Return or
// Enter that no control took runs "查找", so the keyboard alone reaches the figures.

#include "ui/stock/TStockReportFrm.h"

#include <QVariant>

class TFinanceReportFrm : public TStockReportFrm {
protected:
    using TStockReportFrm::TStockReportFrm;

    // A lookup combo (empty, to be loaded) with its picker at (row, pair), showing "(全部)"
    // while nothing is chosen.
    TComboBox* AddLookup(const QString& caption, const char* name, int row, int pair);
    // The field with a "..." button after it that runs pick guarded; Tab reaches the button, so
    // Space picks without the mouse.
    QWidget* WithPicker(QWidget* field, std::function<void()> pick);
    // The picker's date at midnight, null when none is set.
    static QVariant DateOf(const TqyDateTimePicker* picker);

    void keyPressEvent(QKeyEvent* event) override;
};
