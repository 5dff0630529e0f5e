#pragma once
// The purchase and sales summary windows: a cross-tab of the object chosen (goods, category,
// partner, employee, year...) with month, quarter or weekday columns, its chart beside it,
// the conditions, and printing with the object's and period's template group.

#include "ui/base/TWinFrm.h"
#include "trade/TCrossTab.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSplitter;
class TCrossTabChart;
class TDocumentCondition;
class TTitle1Fra;
class TTradeConditionsFra;
class TqyDBGrid;

class TTradeSumFrm : public TWinFrm {
    Q_OBJECT
public:
    ~TTradeSumFrm() override;

    // A cross-tab with its condition and the column that names its rows.
    struct TSumSet {
        std::unique_ptr<TCrossTab> tab;
        TDocumentCondition* condition;
        const TField* name;
    };
    template <class S> static TSumSet MakeSet(TField* S::*name) {
        auto tab = std::make_unique<S>();
        S* s = tab.get();
        return {std::move(tab), &s->Condition(), s->*name};
    }
    // One object of the chooser: its name, its cross-tab, and the grid layout keys and print
    // groups for month, quarter and week.
    struct TObject {
        QString name;
        std::function<TSumSet()> create;
        int gridKeys[3];
        int printGroups[3];
    };
    enum class TPeriod { Month, Quarter, Week };

    // "汇总": makes the chosen object's cross-tab and fills it with the conditions.
    void Summarize();
    // Shows the period's columns, layout and caption; only once a summary exists.
    void ChoosePeriod(TPeriod period);
    TPeriod Period() const;
    void Print();
    // The chart: shown beside the grid or not, and what it draws.
    void ShowChart(bool shown);
    void UpdateChart();

    TCrossTab* Tab() const { return m_sum.tab.get(); }
    TCrossTabChart* Chart1;
    TTitle1Fra* Title1;
    QComboBox *cmbObject1, *cmbChart1;
    QRadioButton *rbMonth1, *rbQuarter1, *rbWeek1;
    TTradeConditionsFra* Conditions1;
    QPushButton *btnSum1, *btnReset1, *btnFunc1;
    QCheckBox *chkHide1, *chkChart1;
    TqyDBGrid* DBGrid1;
    QProgressBar* ProgressBar1;

protected:
    // Return or Enter that no control took runs "汇总", so the keyboard alone reaches the figures.
    void keyPressEvent(QKeyEvent* event) override;
    TTradeSumFrm(const QString& caption, bool sale, QList<TObject> objects, QWidget* parent);

private:
    // Draws the chart of the summary shown; without one, says so and gives false.
    bool DrawChart();
    void PrintChart();
    void SaveChart();

    QList<TObject> m_objects;
    TSumSet m_sum{};
    int m_object = -1; // the object of the summary shown
};
