#pragma once
// The purchase and sales report windows: a title band, the conditions, a chooser of five list
// reports and one grid per report, made when the report is first chosen. "查找" runs the chosen
// report with the conditions; its grid's popup menu prints it (the report rows and the
// condition row) and, for the document lists, opens the document of the current row.

#include "ui/base/TWinFrm.h"
#include "core/TSetBase.h"

#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TDataSet;
class TDocumentCondition;
class TTitle1Fra;
class TTradeConditionsFra;
class TqyDBGrid;

class TTradeReportsFrm : public TWinFrm {
    Q_OBJECT
public:
    ~TTradeReportsFrm() override;

    // Opens the document of a row: its Id; true when a document window opened.
    using TBillOpener = std::function<bool(QWidget* owner, int id)>;

    // A report's set with its condition and how it runs.
    struct TReportSet {
        std::unique_ptr<TSetBase> set;
        TDocumentCondition* condition;
        std::function<void()> open;
    };
    template <class S> static TReportSet MakeSet() {
        auto set = std::make_unique<S>();
        S* s = set.get();
        return {std::move(set), &s->Condition(), [s] { s->Open(); }};
    }
    // One report of the chooser.
    struct TReport {
        QString caption;
        std::function<TReportSet()> create;
        int gridKey;
        QStringList footers; // fields with a sum in the footer
        int printGroup;
        bool opensDocument;
    };

    // Chooses the report at that index (making its grid the first time).
    void ChooseReport(int index);
    int ReportIndex() const;
    // Runs the chosen report with the conditions.
    void Find();
    void Print();
    // Runs the chosen report with a copy of a condition record, not the controls'.
    void RunWith(const TDocumentCondition& condition);
    // Opens the document of the chosen report's current row.
    bool OpenDocument();
    TqyDBGrid* Grid() const;
    TDataSet* Data() const;
    TDocumentCondition& Condition() const;

    TTitle1Fra* Title1;
    TTradeConditionsFra* Conditions1;
    QComboBox* cmbReport1;
    QPushButton *btnFind1, *btnReset1, *btnFunc1;
    QStackedWidget* pnlGrids1;
    // Shown while the chosen list was cut at its limit: how to narrow it.
    QLabel* lblCut1;

protected:
    // Return or Enter that no control took runs the report, as "查询" does.
    void keyPressEvent(QKeyEvent* event) override;
    TTradeReportsFrm(const QString& caption, bool sale, QList<TReport> reports, TBillOpener opener,
                     QWidget* parent);

private:
    struct TMade;
    TMade& Made(int index) const;
    // Shows or hides lblCut1 for the chosen report.
    void ShowCut();

    QList<TReport> m_reports;
    mutable std::vector<std::unique_ptr<TMade>> m_made;
    TBillOpener m_opener;
};
