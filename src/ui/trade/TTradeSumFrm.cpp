/*
 * Shows a cross-tab summary of the chosen object over month, quarter or week columns, with an
 * optional chart beside the grid. Summarize builds a new TSumSet from the object's create
 * function, writes the conditions into it and refreshes it with progress in the status bar. It
 * then calls ChoosePeriod, which sets the visible period columns, layout, footer sums and caption.
 * m_sum and m_object hold the summary on show, so changing the object combo has no effect until
 * the next Summarize. Actions that need data check Tab() first, and the chart redraws only while
 * it is visible.
 */
#include "ui/trade/TTradeSumFrm.h"

#include "ui/base/Progress.h"
#include "ui/base/TTitle1Fra.h"
#include "ui/base/WaitCursor.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/trade/TCrossTabChart.h"
#include "ui/trade/TTradeBillFrm.h"
#include "ui/trade/TTradeConditionsFra.h"
#include "core/Messages.h"
#include "core/TGridLayout.h"
#include "documents/TDocumentCondition.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Shown when printing or charting is asked for before any summary exists.
const QString NoSummaryText = QStringLiteral("\r\n请先点击汇总按纽打开数据再操作.\t");
// Indexed by int(TPeriod), so its order must follow Month, Quarter, Week.
const QStringList PeriodTexts{QStringLiteral("月"), QStringLiteral("季"), QStringLiteral("周")};

// The stored layout, or the rows' own columns first, then the figures.
void LoadLayout(TqyDBGrid* grid, const TCrossTab& tab, int key) {
    grid->Tag = key;
    const QString stored = LoadGridLayout(key);
    if (!stored.isEmpty()) {
        grid->ApplyLayout(stored);
        return;
    }
    // Totals, quantity total, average price and every period field count as figures, whatever
    // period is shown. Only the visible ones reach the layout.
    QList<const TField*> periods{tab.TotalFld, tab.QtyTotFld, tab.PriceAvgFld};
    for (const TField* f : tab.MonthFlds + tab.QuarterFlds + tab.WeekdayFlds) periods << f;
    grid->BuildDefaultColumns();
    // Names narrow enough that the figures stay in view.
    QList<TColumnLayout> first, figures;
    // Non-figure columns come first in data set order, then the figures. Each width is capped at
    // 110, so a default 180 becomes 110 while 60 stays 60.
    for (const TField* f : tab.DataSet()->Fields())
        if (f->Visible)
            (periods.contains(f) ? figures : first)
                .append({f->FieldName, true, std::min(grid->ColumnWidth(grid->ColumnOf(f->FieldName)), 110)});
    grid->ApplyLayout(FormatGridLayout(first + figures));
}

} // namespace

TTradeSumFrm::TTradeSumFrm(const QString& caption, bool sale, QList<TObject> objects, QWidget* parent)
    : TWinFrm(parent), m_objects(std::move(objects)) {
    m_escapeCloses = true;
    setWindowTitle(caption);
    resize(1100, 700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    Title1 = new TTitle1Fra(this, caption);

    auto* band = new QHBoxLayout;
    band->setContentsMargins(6, 0, 6, 0);
    cmbObject1 = new QComboBox(this);
    cmbObject1->setObjectName(QStringLiteral("cmbObject1"));
    for (const TObject& o : m_objects) cmbObject1->addItem(o.name);
    band->addWidget(new QLabel(QStringLiteral("请选择一个汇总对象"), this));
    band->addWidget(cmbObject1);
    band->addSpacing(20);
    band->addWidget(new QLabel(QStringLiteral("汇总周期"), this));
    auto* periods = new QButtonGroup(this);
    rbMonth1 = new QRadioButton(PeriodTexts[0], this);
    rbQuarter1 = new QRadioButton(PeriodTexts[1], this);
    rbWeek1 = new QRadioButton(PeriodTexts[2], this);
    // Button ids 0, 1 and 2 follow TPeriod order, so idClicked converts straight to TPeriod.
    int id = 0;
    for (QRadioButton* b : {rbMonth1, rbQuarter1, rbWeek1}) {
        periods->addButton(b, id++);
        band->addWidget(b);
    }
    band->addStretch(1);
    layout->addLayout(band);

    Conditions1 = new TTradeConditionsFra(sale, TTradeConditionsFra::TLayout::Summary, this);
    layout->addWidget(Conditions1);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 0, 6, 0);
    chkHide1 = new QCheckBox(QStringLiteral("隐藏为零的记录"), this);
    chkChart1 = new QCheckBox(QStringLiteral("显示图表"), this);
    cmbChart1 = new QComboBox(this);
    cmbChart1->addItems({QStringLiteral("按周期"), QStringLiteral("合计前10名")});
    for (QWidget* w : std::initializer_list<QWidget*>{chkHide1, chkChart1, cmbChart1}) buttons->addWidget(w);
    buttons->addStretch(1);
    btnSum1 = new QPushButton(QStringLiteral("汇总"), this);
    btnReset1 = new QPushButton(QStringLiteral("重置"), this);
    btnFunc1 = new QPushButton(QStringLiteral("功能 ▼"), this);
    for (QPushButton* b : {btnSum1, btnReset1, btnFunc1}) buttons->addWidget(b);
    layout->addLayout(buttons);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    DBGrid1 = new TqyDBGrid(splitter);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    Chart1 = new TCrossTabChart(splitter);
    // Hidden until chkChart1 is ticked.
    Chart1->hide();
    splitter->addWidget(DBGrid1);
    splitter->addWidget(Chart1);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    auto* status = new QStatusBar(this);
    ProgressBar1 = new QProgressBar(status);
    ProgressBar1->setMaximumWidth(300);
    ProgressBar1->hide();
    status->addWidget(ProgressBar1);
    layout->addWidget(status);

    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    menu->AddSeparator();
    menu->AddCaptionItem(QStringLiteral("打印"), [this] { Print(); });
    menu->AddCaptionItem(QStringLiteral("打印图表"), [this] { PrintChart(); });
    menu->AddCaptionItem(QStringLiteral("图表存为图片"), [this] { SaveChart(); });

    connect(btnSum1, &QPushButton::clicked, this, &TTradeSumFrm::Summarize);
    connect(btnReset1, &QPushButton::clicked, this, [this] { Conditions1->Reset(); });
    connect(btnFunc1, &QPushButton::clicked, this, [this] { DBGrid1->PopupButtonClick(btnFunc1); });
    connect(periods, &QButtonGroup::idClicked, this, [this](int period) { ChoosePeriod(TPeriod(period)); });
    // Ticking hides the empty rows of the current summary. Unticking calls nothing here, and the
    // next Summarize applies the box again.
    connect(chkHide1, &QCheckBox::toggled, this, [this](bool hide) {
        if (hide && Tab()) {
            Tab()->HideEmptyRows();
            UpdateChart();
        }
    });
    connect(chkChart1, &QCheckBox::toggled, this, &TTradeSumFrm::ShowChart);
    connect(cmbChart1, &QComboBox::currentIndexChanged, this, &TTradeSumFrm::UpdateChart);
    // setChecked does not emit idClicked, and no summary exists yet, so this only sets the
    // starting period.
    rbMonth1->setChecked(true);
}

// The grid is a child widget and is deleted after m_sum, which owns the data set, so the grid is
// detached here first.
TTradeSumFrm::~TTradeSumFrm() { DBGrid1->SetDataSet(nullptr); }

TTradeSumFrm::TPeriod TTradeSumFrm::Period() const {
    return rbQuarter1->isChecked() ? TPeriod::Quarter : rbWeek1->isChecked() ? TPeriod::Week : TPeriod::Month;
}

void TTradeSumFrm::Summarize() {
    WaitCursor wait;
    DBGrid1->SetFooterVisible(false);
    // The grid lets go of the old data set before m_sum is replaced, because the assignment
    // destroys the old cross-tab.
    DBGrid1->SetDataSet(nullptr);
    // A current index of -1, meaning nothing is chosen, becomes object 0.
    m_object = std::max(0, cmbObject1->currentIndex());
    m_sum = m_objects[m_object].create();
    m_sum.tab->OnProgress = [this](int count, int position) { ShowProgress(ProgressBar1, count, position); };
    Conditions1->WriteTo(*m_sum.condition);
    m_sum.tab->Refresh();
    // Fills the progress bar to completion once Refresh returns.
    ShowProgress(ProgressBar1, 1, 1);
    ChoosePeriod(Period());
    if (chkHide1->isChecked()) Tab()->HideEmptyRows();
    UpdateChart();
}

void TTradeSumFrm::ChoosePeriod(TPeriod period) {
    if (!Tab()) return;
    // Exactly one of the three period flags is true.
    Tab()->ShowColumns(period == TPeriod::Month, period == TPeriod::Quarter, period == TPeriod::Week);
    DBGrid1->SetDataSet(Tab()->DataSet());
    // gridKeys is indexed by period, so each object and period keeps its own stored layout.
    LoadLayout(DBGrid1, *Tab(), m_objects[m_object].gridKeys[int(period)]);
    // Footer sums go only on visible float columns, so the hidden period columns get none.
    for (const TField* f : Tab()->DataSet()->Fields())
        if (f->Visible && f->DataType() == TFieldType::Float) DBGrid1->SetFooterSum(f);
    DBGrid1->SetFooterVisible(true);
    // The object name followed by the period word. SaveChart uses this title as its default file
    // name.
    setWindowTitle(QStringLiteral("%1%2表").arg(m_objects[m_object].name, PeriodTexts[int(period)]));
    Title1->SetTitle(windowTitle());
    UpdateChart();
}

void TTradeSumFrm::Print() {
    if (!Tab()) {
        ShowInfo(NoSummaryText);
        return;
    }
    // The print group is chosen by object and by the period currently ticked.
    PrintBill({Tab()->DataSet(), m_sum.condition->DataSet()}, m_objects[m_object].printGroups[int(Period())]);
}

void TTradeSumFrm::ShowChart(bool shown) {
    Chart1->setVisible(shown);
    if (shown) {
        auto* splitter = static_cast<QSplitter*>(Chart1->parentWidget());
        const int width = splitter->width();
        // For example, a 1000-pixel splitter gives 600 to the grid and 400 to the chart.
        splitter->setSizes({width * 3 / 5, width * 2 / 5});
    }
    UpdateChart();
}

void TTradeSumFrm::UpdateChart() {
    // isVisibleTo ignores whether the window itself is shown, so a redraw is skipped only while
    // the chart is hidden.
    if (Tab() && Chart1->isVisibleTo(this)) DrawChart();
}

bool TTradeSumFrm::DrawChart() {
    if (!Tab()) {
        ShowInfo(NoSummaryText);
        return false;
    }
    // Combo index 0 draws the periods, and any other index draws the top entries.
    Chart1->Show(*Tab(), m_sum.name,
                 cmbChart1->currentIndex() == 0 ? TCrossTabChart::TKind::Periods : TCrossTabChart::TKind::Top);
    return true;
}

void TTradeSumFrm::PrintChart() {
    if (!DrawChart()) return;
    QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    // The chart prints only if the dialog is accepted.
    if (dialog.exec() == QDialog::Accepted) Chart1->Print(printer);
}

void TTradeSumFrm::SaveChart() {
    if (!DrawChart()) return;
    const QString file = QFileDialog::getSaveFileName(this, QStringLiteral("图表存为图片"), windowTitle() + QStringLiteral(".png"),
                                                      QStringLiteral("PNG (*.png);;JPEG (*.jpg)"));
    // The dialog gives an empty name on cancel, so nothing is saved.
    if (!file.isEmpty()) Chart1->SavePicture(file);
}

void TTradeSumFrm::keyPressEvent(QKeyEvent* event) {
    // Reached only when no child control consumed the key. Other keys go on to TWinFrm.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Summarize();
        return;
    }
    TWinFrm::keyPressEvent(event);
}
