/*
 * Builds a reusable, always-on-top goods picker over its own goods list and per-warehouse stock
 * calculation, both owned through unique pointers. The tree filters the goods by category code,
 * and the search box drives the grid's quick filter. While the stock panel is shown, each change
 * of the current row recalculates the panel and the purchase-price labels. An event filter on the
 * search box and the grid routes Enter, Down and typed characters between them. Every pick goes
 * through PickCurrent to the OnPick callback, and whether the tree and the stock panel show is
 * kept in two stored settings.
 */
#include "ui/masterdata/TWarePickerFrm.h"

#include "ui/masterdata/ListWindowParts.h"
#include "ui/stock/TWarePropFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Errors.h"
#include "core/TKeyValue.h"
#include "data/TMasterLists.h"
#include "stock/TStockByHouse.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// Keys under which the states of the two check boxes are stored.
constexpr int ShowCataKey = 3;
constexpr int ShowStockKey = 4;
} // namespace

TWarePickerFrm::TWarePickerFrm(QWidget* owner)
    : TaFrm(owner, Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint),
      m_wares(std::make_unique<TWareList>()), m_stock(std::make_unique<TStockByHouse>()) {
    setObjectName(QStringLiteral("WarePickerFrm"));
    setWindowTitle(QStringLiteral("选择一个货品"));
    resize(752, 343);
    // Loaded before the grid is created over its data set.
    m_wares->Load();

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    layout->addLayout(body, 1);

    Tree = new TWarecataTree(this);
    Tree->setObjectName(QStringLiteral("Tree"));
    Tree->setFixedWidth(160);
    body->addWidget(Tree);

    auto* centre = new QVBoxLayout;
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("搜索(F3)"), this));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    searchRow->addWidget(SearchEdit, 1);
    PickBtn = new QPushButton(QStringLiteral("选入"), this);
    PickBtn->setObjectName(QStringLiteral("PickBtn"));
    OtherBtn = new QPushButton(QStringLiteral("其它 ▼"), this);
    OtherBtn->setObjectName(QStringLiteral("OtherBtn"));
    searchRow->addWidget(PickBtn);
    searchRow->addWidget(OtherBtn);
    centre->addLayout(searchRow);
    auto* gridPanel = new QWidget(this);
    WareGrid = CreateListGrid(101, m_wares->DataSet(), gridPanel);
    WareGrid->setObjectName(QStringLiteral("WareGrid"));
    centre->addWidget(gridPanel, 1);
    body->addLayout(centre, 1);

    StockPanel = new QWidget(this);
    StockPanel->setObjectName(QStringLiteral("StockPanel"));
    // Wide enough for the warehouse beside its quantity and amount.
    StockPanel->setFixedWidth(300);
    auto* right = new QVBoxLayout(StockPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(new QLabel(QStringLiteral("库存分布:"), StockPanel));
    auto* stockPanel = new QWidget(StockPanel);
    StockGrid = CreateListGrid(102, m_stock->DataSet(), stockPanel);
    StockGrid->setObjectName(QStringLiteral("StockGrid"));
    StockGrid->SetFooterSum(m_stock->StockQtyFld);
    StockGrid->SetFooterSum(m_stock->StockFundFld);
    StockGrid->SetFooterVisible(true);
    NarrowDefaultColumns(StockGrid, 90, 64);
    NarrowDefaultColumns(WareGrid, 110, 64);
    right->addWidget(stockPanel, 1);
    PriceBox = new QGroupBox(QStringLiteral("资讯参考"), StockPanel);
    auto* prices = new QVBoxLayout(PriceBox);
    // Creates the four price labels in top-to-bottom order through pointers to the members.
    for (QLabel** label : {&LowestLbl, &HighestLbl, &LastLbl, &AvgLbl}) {
        *label = new QLabel(PriceBox);
        prices->addWidget(*label);
    }
    right->addWidget(PriceBox);
    body->addWidget(StockPanel);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(QStringLiteral("提示: 在表格中用上下键移动记录,回车或双击选入"), this), 1);
    ShowCataBox = new QCheckBox(QStringLiteral("显示货品类别"), this);
    ShowCataBox->setObjectName(QStringLiteral("ShowCataBox"));
    ShowStockBox = new QCheckBox(QStringLiteral("显示库存信息"), this);
    ShowStockBox->setObjectName(QStringLiteral("ShowStockBox"));
    bottom->addWidget(ShowCataBox);
    bottom->addWidget(ShowStockBox);
    layout->addLayout(bottom);

    TqyPopupMenu* menu = WareGrid->PopupMenuQy;
    menu->AddSeparator(0);
    menu->AddCaptionItem(
        QStringLiteral("库存信息"),
        [this] {
            // Runs only when there is a current row, whose id is passed on.
            if (!m_wares->IsEmpty()) TWarePropFrm::Execute(this, m_wares->IdFld->AsInteger());
        },
        true);
    menu->AddSeparator(0);
    menu->AddCaptionItem(
        QStringLiteral("修改货品资料"), [this] { RunListAction(&TWareList::Edit); }, true);
    menu->AddCaptionItem(
        QStringLiteral("新增货品"), [this] { RunListAction(&TWareList::Add); }, true);
    menu->AddSeparator(0);

    // Restores the stored states; setChecked does not emit clicked, so nothing is written back.
    ShowCataBox->setChecked(TKeyValue::GetBool(ShowCataKey, false));
    ShowStockBox->setChecked(TKeyValue::GetBool(ShowStockKey, false));
    Tree->setVisible(ShowCataBox->isChecked());
    StockPanel->setVisible(ShowStockBox->isChecked());
    // Loaded before currentItemChanged is connected, so loading does not filter the list.
    Tree->LoadWithSpecialNodes();

    connect(ShowCataBox, &QCheckBox::clicked, this, [this](bool on) {
        Tree->setVisible(on);
        TKeyValue::SetValue(ShowCataKey, on);
    });
    connect(ShowStockBox, &QCheckBox::clicked, this, [this](bool on) {
        StockPanel->setVisible(on);
        TKeyValue::SetValue(ShowStockKey, on);
        // The panel was not refreshed while hidden, so it is brought up to date when it appears.
        if (on) CurrentWareChanged();
    });
    connect(Tree, &QTreeWidget::currentItemChanged, this,
            [this] { m_wares->SetClassId(Tree->SelectedRecord().Code); });
    connect(SearchEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { WareGrid->QuickFilter(text); });
    connect(PickBtn, &QPushButton::clicked, this, &TWarePickerFrm::PickCurrent);
    connect(OtherBtn, &QPushButton::clicked, this, [this] { WareGrid->PopupButtonClick(OtherBtn); });
    connect(WareGrid, &QAbstractItemView::doubleClicked, this, &TWarePickerFrm::PickCurrent);
    connect(WareGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            &TWarePickerFrm::CurrentWareChanged);
    SearchEdit->installEventFilter(this);
    WareGrid->installEventFilter(this);
    // Fills the stock panel for the first row when the stored setting shows it.
    CurrentWareChanged();
}

TWarePickerFrm::~TWarePickerFrm() = default;

void TWarePickerFrm::RunListAction(void (TWareList::*action)()) {
    try {
        (m_wares.get()->*action)();
    } catch (const EAbort&) {
    }
}

void TWarePickerFrm::CurrentWareChanged() {
    // isVisibleTo(this) judges the panel's own state, so the check also works before the window is
    // shown.
    if (!StockPanel->isVisibleTo(this)) return; // a hidden panel is not kept up to date
    // With no rows the id is 0, and the panel and labels are filled for id 0.
    const int wareId = m_wares->IsEmpty() ? 0 : m_wares->IdFld->AsInteger();
    m_stock->Calculate(wareId);
    LowestLbl->setText(QString::asprintf("最低进价 %.4f", TWareSet::GetLowestInPrice(wareId)));
    HighestLbl->setText(QString::asprintf("最高进价 %.4f", TWareSet::GetHighestInPrice(wareId)));
    LastLbl->setText(QString::asprintf("最后进价 %.4f", TWareSet::GetLastInPrice(wareId)));
    AvgLbl->setText(QString::asprintf("平均进价 %.4f", TWareSet::GetAvgInPrice(wareId)));
}

int TWarePickerFrm::FindByText(const QString& text, RWare* found) {
    TDataSet* ds = m_wares->DataSet();
    if (text.isEmpty()) {
        ds->SetFilter(QString());
    } else if (!ds->Locate(QStringLiteral("Barcode"), text)) {
        WareGrid->QuickFilter(text);
    }
    const int count = ds->RecordCount();
    // Example: a filter leaving one row moves to that row and copies it into found; two rows leave
    // found untouched.
    if (count == 1 && found) {
        ds->First();
        *found = m_wares->AsData();
    }
    return count;
}

void TWarePickerFrm::PickCurrent() {
    if (m_wares->IsEmpty() || !OnPick) return;
    // Closes only when OnPick took the item, so a refused item leaves the picker open on the same
    // row.
    if (OnPick(m_wares->AsData())) close();
}

bool TWarePickerFrm::PickTyped() {
    const QString text = SearchEdit->text().trimmed();
    TDataSet* ds = m_wares->DataSet();
    if (text.isEmpty() || ds->IsEmpty()) return false;
    // The code is tried before the bar code, and either match becomes the current row.
    const bool exact = ds->Locate(QStringLiteral("Code"), text) || ds->Locate(QStringLiteral("Barcode"), text);
    // Example: the live filter left three rows and none has the code or bar code, so the caret
    // moves to the grid for the user to choose.
    if (!exact && ds->RecordCount() != 1) {
        WareGrid->setFocus();
        return false;
    }
    // The only row left by the filter is made current before picking.
    if (!exact) ds->First();
    PickCurrent();
    return true;
}

void TWarePickerFrm::FocusSearch() {
    activateWindow();
    SearchEdit->setFocus(Qt::OtherFocusReason);
    SearchEdit->selectAll();
}

void TWarePickerFrm::showEvent(QShowEvent* event) {
    TaFrm::showEvent(event);
    if (!OnPick) {
        // Without OnPick the window is only made taller and keeps its position.
        resize(width(), 500);
    } else if (const QScreen* s = screen()) {
        // Low on the screen, under the document's header, yet wholly on it.
        move(x(), s->availableGeometry().bottom() - frameGeometry().height() - 30);
    }
    KeepOnScreen();
    SearchEdit->setFocus();
}

void TWarePickerFrm::keyPressEvent(QKeyEvent* event) {
    // F3 reaches here when the focused child does not handle it.
    if (event->key() == Qt::Key_F3) {
        SearchEdit->setFocus();
        SearchEdit->selectAll();
        return;
    }
    TaFrm::keyPressEvent(event);
}

bool TWarePickerFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return TaFrm::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == SearchEdit) {
        if (enter) {
            // Enter is consumed; when nothing was picked, the text is selected so the next typing
            // replaces it.
            if (!PickTyped()) SearchEdit->selectAll();
            return true;
        }
        // Down moves into the grid only when it has rows; otherwise the key goes on to the search
        // box.
        if (key->key() == Qt::Key_Down && !m_wares->IsEmpty()) {
            WareGrid->setFocus();
            return true;
        }
    } else if (watched == WareGrid) {
        if (enter) {
            PickCurrent();
            return true;
        }
        const QString typed = key->text();
        // A printable key without Ctrl restarts the search: the character replaces the search
        // text, and that change then filters the grid.
        if (!typed.isEmpty() && typed[0].isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            SearchEdit->setFocus();
            SearchEdit->setText(typed);
            SearchEdit->setCursorPosition(typed.size());
            return true;
        }
    }
    // All other keys go on to their widget.
    return TaFrm::eventFilter(watched, event);
}
