/*
 * Non-modal list window for the small master tables. Each Show function builds a fresh list of one
 * table type, loads it, hands it to a new window that owns it, and shows that window. The
 * constructor stacks the toolbar, keyword box, grid and status panel. It routes each toolbar
 * action through TMasterListFrm::Run, so an EAbort raised during the action ends it quietly.
 * Typing in the keyword box re-filters the list and updates the status text.
 */
#include "ui/masterdata/TInfoListFrm.h"

#include "ui/masterdata/ListWindowParts.h"
#include "ui/masterdata/TMasterListFrm.h"
#include "ui/grid/TqyDBGrid.h"
#include "data/TMasterLists.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

template <class L> TInfoListFrm* TInfoListFrm::ShowList(const QString& caption, QWidget* owner) {
    // Load runs before the window is built, so the grid is created over a loaded list.
    auto list = std::make_unique<L>();
    list->Load();
    // The window is created with new and parented to owner; the list's ownership moves into it.
    auto* frm = new TInfoListFrm(std::move(list), caption, owner);
    frm->show();
    return frm;
}

TInfoListFrm* TInfoListFrm::ShowHouses(QWidget* owner) {
    return ShowList<THouseList>(QStringLiteral("仓库或店铺"), owner);
}
TInfoListFrm* TInfoListFrm::ShowBizhongs(QWidget* owner) {
    return ShowList<TBizhongList>(QStringLiteral("币种"), owner);
}
TInfoListFrm* TInfoListFrm::ShowSizes(QWidget* owner) {
    return ShowList<TSizeList>(QStringLiteral("尺码"), owner);
}
TInfoListFrm* TInfoListFrm::ShowBanks(QWidget* owner) {
    return ShowList<TBankList>(QStringLiteral("现金银行"), owner);
}
TInfoListFrm* TInfoListFrm::ShowShldinItems(QWidget* owner) {
    return ShowList<TShldinItemList>(QStringLiteral("应收项目"), owner);
}
TInfoListFrm* TInfoListFrm::ShowShldoutItems(QWidget* owner) {
    return ShowList<TShldoutItemList>(QStringLiteral("应付项目"), owner);
}
TInfoListFrm* TInfoListFrm::ShowIncomeItems(QWidget* owner) {
    return ShowList<TIncomeItemList>(QStringLiteral("其他收入项目"), owner);
}
TInfoListFrm* TInfoListFrm::ShowOutlayItems(QWidget* owner) {
    return ShowList<TOutlayItemList>(QStringLiteral("其他支出项目"), owner);
}

TInfoListFrm::TInfoListFrm(std::unique_ptr<IViewList> list, const QString& caption, QWidget* parent)
    : TWinFrm(parent), m_list(std::move(list)) {
    setObjectName(QStringLiteral("InfoListFrm"));
    setWindowTitle(caption);
    resize(638, 477);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    // Helper so each toolbar entry is an action added to ToolBar1 with a caption and object name.
    auto action = [this](const QString& text, const QString& name) {
        return AddToolAction(ToolBar1, text, name);
    };
    AddAction1 = action(QStringLiteral("添加"), QStringLiteral("AddAction1"));
    EditAction1 = action(QStringLiteral("修改"), QStringLiteral("EditAction1"));
    DeleteAction1 = action(QStringLiteral("删除"), QStringLiteral("DeleteAction1"));
    RefreshAction1 = action(QStringLiteral("刷新"), QStringLiteral("RefreshAction1"));
    SortAction1 = action(QStringLiteral("排序"), QStringLiteral("SortAction1"));
    PrintAction1 = action(QStringLiteral("打印"), QStringLiteral("PrintAction1"));
    SetupAction1 = action(QStringLiteral("设置"), QStringLiteral("SetupAction1"));
    CloseAction1 = action(QStringLiteral(" 退出 "), QStringLiteral("CloseAction1"));
    layout->addWidget(ToolBar1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("搜索"), this));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    SearchEdit->setToolTip(QStringLiteral("不输入任何字符将会显示所有记录"));
    searchRow->addWidget(SearchEdit, 1);
    layout->addLayout(searchRow);

    auto* gridPanel = new QWidget(this);
    // The grid's layout key and data set both come from the list, so one window class serves every
    // table.
    DBGrid1 = CreateListGrid(m_list->ListGridKey(), m_list->ListDataSet(), gridPanel);
    layout->addWidget(gridPanel, 1);
    StatusPanel = new QLabel(this);
    StatusPanel->setObjectName(QStringLiteral("StatusPanel"));
    StatusPanel->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(StatusPanel);

    // Run catches only EAbort; any other exception from a list operation leaves the handler.
    auto run = [](const std::function<void()>& f) { TMasterListFrm::Run(f); };
    connect(AddAction1, &QAction::triggered, this, [this, run] { run([this] { m_list->Add(); }); });
    connect(EditAction1, &QAction::triggered, this, [this, run] { run([this] { m_list->Edit(); }); });
    connect(DeleteAction1, &QAction::triggered, this, [this, run] { run([this] { m_list->Delete(); }); });
    connect(RefreshAction1, &QAction::triggered, this, [this, run] { run([this] { m_list->Refresh(); }); });
    connect(SortAction1, &QAction::triggered, this, [this, run] { run([this] { DBGrid1->SortClick(); }); });
    connect(PrintAction1, &QAction::triggered, this, [this, run] { run([this] { m_list->Print(); }); });
    // Setup opens the grid's popup menu under the toolbar button of this action.
    connect(SetupAction1, &QAction::triggered, this,
            [this] { DBGrid1->PopupButtonClick(ToolBar1->widgetForAction(SetupAction1)); });
    connect(CloseAction1, &QAction::triggered, this, &QWidget::close);
    // Esc closes a list, as it closes a dialog.
    CloseAction1->setShortcut(QKeySequence(Qt::Key_Escape));
    CloseAction1->setShortcutContext(Qt::WindowShortcut);
    // Double-clicking a row triggers the edit action, so it goes through the same Run wrapper.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, EditAction1, &QAction::trigger);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TInfoListFrm::SearchChanged);
}

// The list gets the trimmed text while the status line shows the raw text. Typing " ab " filters
// on "ab" but reports " ab ", and a box of spaces filters on an empty string yet still shows the
// keyword message.
void TInfoListFrm::SearchChanged(const QString& text) {
    if (m_list) m_list->Filter(text.trimmed());
    StatusPanel->setText(text.isEmpty() ? QStringLiteral("当前表格记录完全显示.")
                                        : QStringLiteral("当前表格过滤的关键字是: %1.").arg(text));
}
