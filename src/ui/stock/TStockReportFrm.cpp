/*
 * Implements the base of the stock report windows. The constructor stacks, top to bottom, the
 * title band, the condition panel with its button column, a status row and the result area.
 * Subclasses add their controls in their own constructors through AddCondition and its helpers,
 * and implement RunQuery and ResetConditions. Query and Reset route both through Guarded. The
 * shared condition pointers stay null unless a subclass adds them, which ResetGoodsConditions and
 * SelectedHouseId check for. Also defines FitStockGrid and StockBelowZero for the subclasses'
 * grids.
 */
#include "ui/stock/TStockReportFrm.h"

#include "ui/base/Progress.h"
#include "ui/base/TComboBox.h"
#include "ui/base/TEdit.h"
#include "ui/base/TTitle1Fra.h"
#include "ui/base/TqyDateTimePicker.h"
#include "ui/base/TqyEdit.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/shell/TApplication.h"
#include "core/Errors.h"
#include "core/TGridLayout.h"
#include "core/TDisplaySettings.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

// An amount column is one whose display format starts with a comma. For example, a 64-wide ",0.00"
// column grows to 92, while a 100-wide one keeps 100. Hiding skips names that have no column,
// where ColumnOf gives -1.
void FitStockGrid(TqyDBGrid* grid, int textWidth, int figureWidth) {
    if (!LoadGridLayout(grid->LayoutKey()).isEmpty()) return;
    NarrowDefaultColumns(grid, textWidth, figureWidth);
    // Amounts take room for millions with their separators, whatever the quantities take.
    for (int p = 0; p < grid->ColumnCount(); ++p)
        if (const TField* f = grid->ColumnField(p); f && f->DisplayFormat.startsWith(u','))
            grid->SetColumnWidth(p, std::max(grid->ColumnWidth(p), 92));
    for (const char* name : {"WarePackage", "WareBarCode", "WareMinQty", "WareMaxQty"})
        if (const int p = grid->ColumnOf(QString::fromLatin1(name)); p >= 0) grid->SetColumnVisible(p, false);
}

// std::nearbyint uses the current rounding mode, round-half-to-even by default. So -0.5 gives -0
// and is not below zero, while -1.5 gives -2.
bool StockBelowZero(double qty) { return std::nearbyint(qty) < 0; }

TStockReportFrm::TStockReportFrm(const QString& title, QWidget* parent) : TWinFrm(parent) {
    m_escapeCloses = true;
    setWindowTitle(title);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    Title1 = new TTitle1Fra(this, title);

    auto* panel = new QWidget(this);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(8, 4, 8, 0);
    // Each condition pair uses two grid columns, its caption and then its control.
    m_conditions = new QGridLayout;
    row->addLayout(m_conditions, 1);
    auto* buttons = new QVBoxLayout;
    auto button = [&](const QString& caption, const char* name) {
        auto* b = new QPushButton(caption, panel);
        b->setObjectName(QString::fromLatin1(name));
        buttons->addWidget(b);
        return b;
    };
    btnQuery1 = button(QStringLiteral("查找"), "btnQuery1");
    btnReset1 = button(QStringLiteral("重置"), "btnReset1");
    btnMenu1 = button(QStringLiteral("功能 ▼"), "btnMenu1");
    // The stretch keeps the three buttons at the top of the column.
    buttons->addStretch();
    row->addLayout(buttons);
    layout->addWidget(panel);

    auto* status = new QHBoxLayout;
    status->setContentsMargins(8, 0, 8, 0);
    lblTime1 = new QLabel(this);
    lblTime1->setObjectName(QStringLiteral("lblTime1"));
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setVisible(false);
    status->addWidget(lblTime1);
    status->addWidget(ProgressBar1, 1);
    status->addStretch();
    layout->addLayout(status);
    m_results = new QVBoxLayout;
    // Stretch factor 1 gives the result area all the height left over.
    layout->addLayout(m_results, 1);

    connect(btnQuery1, &QPushButton::clicked, this, &TStockReportFrm::Query);
    connect(btnReset1, &QPushButton::clicked, this, &TStockReportFrm::Reset);
    // Does nothing until a subclass has set the menu-grid routine, or when that routine returns
    // null.
    connect(btnMenu1, &QPushButton::clicked, this, [this] {
        if (TqyDBGrid* grid = m_menuGrid ? m_menuGrid() : nullptr) grid->PopupButtonClick(btnMenu1);
    });
    resize(1000, 600);
}

void TStockReportFrm::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    } catch (...) {
        ProgressBar1->setVisible(false);
        TApplication::HandleException(std::current_exception());
    }
}

void TStockReportFrm::Query() {
    Guarded([this] { RunQuery(); });
    // Hides the bar after every query as well, including one ended by EAbort, which Guarded leaves
    // alone.
    ProgressBar1->setVisible(false);
}

void TStockReportFrm::Reset() {
    Guarded([this] { ResetConditions(); });
}

QLabel* TStockReportFrm::AddCondition(const QString& caption, QWidget* field, int row, int pair) {
    // The buddy lets the caption's mnemonic move focus to the control.
    auto* label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    // For example, pair 2 puts the caption in column 4, right-aligned, and the control in column
    // 5.
    m_conditions->addWidget(label, row, pair * 2, Qt::AlignRight);
    m_conditions->addWidget(field, row, pair * 2 + 1);
    return label;
}

TqyDateTimePicker* TStockReportFrm::AddDateCondition(const QString& caption, const char* name, int row, int pair) {
    auto* d = new TqyDateTimePicker(this);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    AddCondition(caption, d, row, pair);
    return d;
}

void TStockReportFrm::AddHouseCondition() {
    lkpHouse1 = new TComboBox(this);
    lkpHouse1->setObjectName(QStringLiteral("lkpHouse1"));
    lkpHouse1->LoadHouses();
    AddCondition(QStringLiteral("仓库"), lkpHouse1, 0, 0);
}

// Cells: code at (row,0), category at (row,1) and lookup code at (row,2), then name at (row+1,0)
// and specification at (row+1,1). Without the category, (row,1) stays empty and edtCata1 stays
// null.
void TStockReportFrm::AddGoodsConditions(int row, bool withCategory) {
    auto edit = [this](const char* name) {
        auto* e = new TqyEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    edtWareCode1 = edit("edtWareCode1");
    AddCondition(QStringLiteral("货号"), edtWareCode1, row, 0);
    if (withCategory) {
        edtCata1 = new TEdit(this);
        edtCata1->setObjectName(QStringLiteral("edtCata1"));
        edtCata1->SetKind(TLookupKind::Category);
        edtCata1->setReadOnly(true);
        auto* holder = new QWidget(this);
        auto* h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        auto* pick = new QToolButton(holder);
        pick->setText(QStringLiteral("..."));
        // NoFocus keeps the "..." button out of the tab order between the edits.
        pick->setFocusPolicy(Qt::NoFocus);
        edtCata1->setParent(holder);
        h->addWidget(edtCata1, 1);
        h->addWidget(pick);
        AddCondition(QStringLiteral("类别"), holder, row, 1);
        connect(pick, &QToolButton::clicked, this, [this] { Guarded([this] { edtCata1->Pick(); }); });
    }
    edtLookId1 = edit("edtLookId1");
    AddCondition(QStringLiteral("助查码"), edtLookId1, row, 2);
    edtWareName1 = edit("edtWareName1");
    AddCondition(DisplaySettings.NameCaption, edtWareName1, row + 1, 0);
    edtPartNo1 = edit("edtPartNo1");
    AddCondition(DisplaySettings.SpecCaption, edtPartNo1, row + 1, 1);
}

void TStockReportFrm::ResetGoodsConditions() {
    for (TqyEdit* e : {edtWareCode1, edtLookId1, edtWareName1, edtPartNo1})
        if (e) e->clear();
    if (edtCata1) edtCata1->ClearRecord();
    if (lkpHouse1 && lkpHouse1->count() > 0) lkpHouse1->setCurrentIndex(0);
}

int TStockReportFrm::SelectedHouseId() const {
    // Gives -1 when there is no list, no selection, or an Id that is not positive (toInt gives 0
    // for a non-number).
    if (!lkpHouse1 || lkpHouse1->currentIndex() < 0) return -1;
    const int id = lkpHouse1->SelectedId().toInt();
    return id > 0 ? id : -1;
}

void TStockReportFrm::AddMenuItems(TqyDBGrid* grid, const QList<TMenuItem>& items) {
    // Separators take a position too, so the entries keep the given order from position 0.
    int position = 0;
    for (const TMenuItem& item : items) {
        if (item.Caption.isEmpty()) {
            grid->PopupMenuQy->AddSeparator(position++);
            continue;
        }
        auto* action = new QAction(item.Caption, grid);
        // The handler is copied into the slot, so the items list need not outlive this call.
        connect(action, &QAction::triggered, this, [this, handler = item.Handler] { Guarded(handler); });
        grid->PopupMenuQy->AddActionItem(action, position++);
    }
}

TCalcProgressEvent TStockReportFrm::ProgressFeed() {
    return [this](int count, int position) {
        // Events are processed about 50 times per run. With count 1000, every 20th position; with
        // count 30 the step is max(1, 0) = 1, so every position; with count 0, never. User input
        // is excluded, so clicks and keys wait for the calculation to finish.
        ShowProgress(ProgressBar1, count, position);
        // A few repaints while the calculation runs on this thread.
        if (count > 0 && position % std::max(1, count / 50) == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void TStockReportFrm::ShowDuration(double seconds) {
    // %f prints six decimals; for example, 1.532 shows as "用时 1.532000 秒".
    lblTime1->setText(QString::asprintf("用时 %f 秒", seconds));
}

void TStockReportFrm::keyPressEvent(QKeyEvent* event) {
    // Any item view with focus counts as the list, so Return there goes to the base handler
    // instead of 查找.
    const bool inList = qobject_cast<QAbstractItemView*>(QApplication::focusWidget()) != nullptr;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !inList) {
        Query();
        return;
    }
    TWinFrm::keyPressEvent(event);
}
