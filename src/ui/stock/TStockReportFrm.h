#pragma once
// What the stock report windows share: the title band, a panel of conditions with "查找",
// "重置" and "功能 ▼" (the result grid's menu below the button), the duration of the last query
// ("用时 %f 秒"), a progress bar shown while a computation runs, and the result area. The goods
// conditions (code, category, lookup code, name and specification) are built here once.

#include "ui/base/TWinFrm.h"

#include "core/TSetBase.h"

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QProgressBar;
class QPushButton;
class QVBoxLayout;
class TComboBox;
class TEdit;
class TTitle1Fra;
class TqyDBGrid;
class TqyDateTimePicker;
class TqyEdit;

class TStockReportFrm : public TWinFrm {
    Q_OBJECT
public:
    TTitle1Fra* Title1;
    QPushButton *btnQuery1, *btnReset1, *btnMenu1;
    QLabel* lblTime1;
    QProgressBar* ProgressBar1;
    TComboBox* lkpHouse1 = nullptr;
    TqyEdit *edtWareCode1 = nullptr, *edtLookId1 = nullptr, *edtWareName1 = nullptr, *edtPartNo1 = nullptr;
    TEdit* edtCata1 = nullptr;

    // Runs the window's query, its errors shown and the progress bar hidden again.
    void Query();
    void Reset();

protected:
    TStockReportFrm(const QString& title, QWidget* parent);

    // A caption and a control at (row, column pair) of the condition panel.
    QLabel* AddCondition(const QString& caption, QWidget* field, int row, int pair);
    // A date picker "yyyy-MM-dd" as a condition.
    TqyDateTimePicker* AddDateCondition(const QString& caption, const char* name, int row, int pair);
    // The warehouse list at (0, 0), then the goods conditions from `row` on.
    void AddHouseCondition();
    void AddGoodsConditions(int row, bool withCategory = true);
    // Empties the goods conditions and selects the first warehouse.
    void ResetGoodsConditions();
    int SelectedHouseId() const; // -1 when none
    // The area below the conditions that holds the result.
    QVBoxLayout* ResultArea() const { return m_results; }
    // "功能 ▼" shows this grid's menu.
    void SetMenuGrid(std::function<TqyDBGrid*()> grid) { m_menuGrid = std::move(grid); }

    // Entries put at the top of a grid's menu, in order; an entry without a caption is a
    // separator. Each runs guarded.
    struct TMenuItem {
        QString Caption;
        std::function<void()> Handler;
    };
    void AddMenuItems(TqyDBGrid* grid, const QList<TMenuItem>& items);

    // The progress routine that feeds the bar.
    TCalcProgressEvent ProgressFeed();
    void ShowDuration(double seconds);

    virtual void RunQuery() = 0;
    virtual void ResetConditions() = 0;

    // Return or Enter that no control took runs "查找", so the keyboard alone reaches the
    // figures; not from the result grid, where a row is what Return means.
    void keyPressEvent(QKeyEvent* event) override;

    // Runs a handler of a button or menu entry: a silent abort ends it quietly, any other error
    // goes to the application's handler.
    void Guarded(const std::function<void()>& handler);

private:
    QGridLayout* m_conditions;
    QVBoxLayout* m_results;
    std::function<TqyDBGrid*()> m_menuGrid;
};

// Fits the goods columns of a result grid to the window when the user has stored no layout:
// narrower columns, and the package, bar code, floor and ceiling hidden (the figures come first).
void FitStockGrid(TqyDBGrid* grid, int textWidth, int figureWidth);

// Whether a row's stock is drawn in red: the quantity rounded half to even is below 0.
bool StockBelowZero(double qty);
