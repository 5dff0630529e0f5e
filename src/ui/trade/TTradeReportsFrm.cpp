/*
 * Hosts several list reports behind one condition panel. Each report's data set and grid are
 * created the first time that report is chosen and kept for the life of the window. Made builds a
 * TMade from the report's create function plus a grid over its data set. ChooseReport adds that
 * grid to the stack, sets its footer sums and popup items once, and shows it. Find and RunWith
 * fill the chosen report's condition record, call its open function and refresh the cut notice,
 * while Print and OpenDocument act on the report selected in cmbReport1.
 */
#include "ui/trade/TTradeReportsFrm.h"

#include "trade/TTradeDetails.h"

#include "ui/base/TTitle1Fra.h"
#include "ui/base/WaitCursor.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/trade/TTradeBillFrm.h"
#include "ui/trade/TTradeConditionsFra.h"
#include "core/Routines.h"
#include "documents/TDocumentCondition.h"

#include <QKeyEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

// A report's set and grid, made when the report is first chosen.
struct TTradeReportsFrm::TMade : TReportSet {
    TqyDBGrid* grid = nullptr;
};

TTradeReportsFrm::TTradeReportsFrm(const QString& caption, bool sale, QList<TReport> reports, TBillOpener opener,
                                   QWidget* parent)
    : TWinFrm(parent), m_reports(std::move(reports)), m_opener(std::move(opener)) {
    m_escapeCloses = true;
    setWindowTitle(caption);
    resize(1000, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    Title1 = new TTitle1Fra(this, QStringLiteral("请选择报表"));
    Conditions1 = new TTradeConditionsFra(sale, TTradeConditionsFra::TLayout::Report, this);
    layout->addWidget(Conditions1);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    cmbReport1 = new QComboBox(this);
    cmbReport1->setObjectName(QStringLiteral("cmbReport1"));
    for (const TReport& r : m_reports) cmbReport1->addItem(r.caption);
    buttons->addWidget(new QLabel(QStringLiteral("报表"), this));
    buttons->addWidget(cmbReport1);
    buttons->addStretch(1);
    btnFind1 = new QPushButton(QStringLiteral("查找"), this);
    btnReset1 = new QPushButton(QStringLiteral("重置"), this);
    btnFunc1 = new QPushButton(QStringLiteral("功能 ▼"), this);
    for (QPushButton* b : {btnFind1, btnReset1, btnFunc1}) buttons->addWidget(b);
    layout->addLayout(buttons);
    lblCut1 = new QLabel(TTradeDetails::CutNotice(), this);
    lblCut1->setObjectName(QStringLiteral("lblCut1"));
    lblCut1->setStyleSheet(QStringLiteral("color: #b00000; padding: 2px 6px;"));
    lblCut1->setVisible(false);
    layout->addWidget(lblCut1);
    pnlGrids1 = new QStackedWidget(this);
    layout->addWidget(pnlGrids1, 1);
    // One empty slot per report. A null slot marks a report not yet made, and Made fills it on
    // first use.
    for (const TReport& r : m_reports) {
        Q_UNUSED(r);
        m_made.push_back(nullptr);
    }

    // The items were added before this connection, so the constructor calls ChooseReport(0)
    // itself.
    connect(cmbReport1, &QComboBox::currentIndexChanged, this, &TTradeReportsFrm::ChooseReport);
    connect(btnFind1, &QPushButton::clicked, this, &TTradeReportsFrm::Find);
    connect(btnReset1, &QPushButton::clicked, this, [this] { Conditions1->Reset(); });
    connect(btnFunc1, &QPushButton::clicked, this, [this] { Grid()->PopupButtonClick(btnFunc1); });
    // With no reports, ChooseReport returns without doing anything.
    ChooseReport(0);
    Conditions1->Reset();
    // The begin date is moved to the first of the month after Reset has set both dates to today.
    Conditions1->dtpBegin1->SetAsDate(FirstDayOfMonth().date());
}

TTradeReportsFrm::~TTradeReportsFrm() = default;

// Creates on demand despite being const, through the mutable m_made. The slice assignment moves
// the created set, condition pointer and open function into the TMade base. The grid is parented
// to pnlGrids1 but joins the stack only in ChooseReport.
TTradeReportsFrm::TMade& TTradeReportsFrm::Made(int index) const {
    if (!m_made[size_t(index)]) {
        const TReport& r = m_reports[index];
        auto made = std::make_unique<TMade>();
        static_cast<TReportSet&>(*made) = r.create();
        made->grid = new TqyDBGrid(r.gridKey, made->set->DataSet(), pnlGrids1);
        made->grid->SetFooterVisible(true);
        NarrowDefaultColumns(made->grid, 120, 80);
        m_made[size_t(index)] = std::move(made);
    }
    return *m_made[size_t(index)];
}

void TTradeReportsFrm::ChooseReport(int index) {
    if (index < 0 || index >= m_reports.size()) return;
    // Read before Made fills the slot, so the one-time setup below runs only on a report's first
    // choice.
    const bool first = !m_made[size_t(index)];
    TMade& made = Made(index);
    if (first) {
        const TReport& r = m_reports[index];
        for (const QString& f : r.footers)
            if (TField* field = made.set->DataSet()->FindField(f)) made.grid->SetFooterSum(field);
        pnlGrids1->addWidget(made.grid);
        TqyPopupMenu* menu = made.grid->PopupMenuQy;
        menu->AddSeparator();
        menu->AddCaptionItem(QStringLiteral("打印"), [this] { Print(); });
        if (r.opensDocument) {
            menu->AddSeparator();
            menu->AddCaptionItem(QStringLiteral("调出单据"), [this] { OpenDocument(); });
            connect(made.grid, &QAbstractItemView::doubleClicked, this, [this] { OpenDocument(); });
        }
    }
    // When called directly, syncing the combo re-enters ChooseReport through the signal. The slot
    // exists by then, so that pass only shows the grid.
    if (cmbReport1->currentIndex() != index) cmbReport1->setCurrentIndex(index);
    pnlGrids1->setCurrentWidget(made.grid);
    ShowCut();
}

void TTradeReportsFrm::ShowCut() {
    // Only TTradeDetails sets report a cut, so any other set type keeps the notice hidden.
    const auto* details = dynamic_cast<const TTradeDetails*>(Made(ReportIndex()).set.get());
    lblCut1->setVisible(details && details->Cut());
}

int TTradeReportsFrm::ReportIndex() const { return cmbReport1->currentIndex(); }
TqyDBGrid* TTradeReportsFrm::Grid() const { return Made(ReportIndex()).grid; }
TDataSet* TTradeReportsFrm::Data() const { return Made(ReportIndex()).set->DataSet(); }

TDocumentCondition& TTradeReportsFrm::Condition() const {
    TMade& made = Made(ReportIndex());
    return *made.condition;
}

void TTradeReportsFrm::Find() {
    WaitCursor wait;
    TMade& made = Made(ReportIndex());
    // Conditions go into the chosen report's own record, so each report keeps the conditions of
    // its last run.
    Conditions1->WriteTo(*made.condition);
    made.open();
    // Refreshed after open, once Cut reflects the new rows.
    ShowCut();
}

void TTradeReportsFrm::RunWith(const TDocumentCondition& condition) {
    TMade& made = Made(ReportIndex());
    // Fields are copied by name, and fields the target lacks are skipped. The target is not
    // cleared first, so its other fields keep earlier values.
    for (const TField* f : condition.DataSet()->Fields())
        if (TField* target = made.condition->DataSet()->FindField(f->FieldName)) target->SetValue(f->Value());
    made.open();
    ShowCut();
}

void TTradeReportsFrm::Print() {
    TMade& made = Made(ReportIndex());
    PrintBill({made.set->DataSet(), made.condition->DataSet()}, m_reports[ReportIndex()].printGroup);
}

bool TTradeReportsFrm::OpenDocument() {
    TDataSet* data = Data();
    // Returns false without calling the opener when the report is not a document list, no opener
    // was given, or the data is closed or empty. Otherwise the current row's Id goes to the
    // opener.
    if (!m_reports[ReportIndex()].opensDocument || !m_opener || !data->Active() || data->IsEmpty()) return false;
    return m_opener(this, data->FieldByName(QStringLiteral("Id"))->AsInteger());
}

void TTradeReportsFrm::keyPressEvent(QKeyEvent* event) {
    // Other keys go on to TWinFrm.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Find();
        return;
    }
    TWinFrm::keyPressEvent(event);
}
