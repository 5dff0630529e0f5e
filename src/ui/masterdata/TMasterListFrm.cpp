/*
 * Base window of the larger master lists. The constructor builds the toolbar, a search row whose
 * combo lists the given fields by display label, and a splitter holding the grid. It routes every
 * toolbar action through Run. Subclasses add a tree panel with SetTreePanel and extra actions with
 * InsertAfterEdit, and override AddClick and RunImport. The chosen search column is written back
 * to a caller-owned int when the window is destroyed.
 */
#include "ui/masterdata/TMasterListFrm.h"

#include "ui/masterdata/ListWindowParts.h"
#include "ui/grid/GridWidths.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/LikePattern.h"
#include "core/Errors.h"
#include "core/TDataSet.h"
#include "core/TOperator.h"
#include "data/IViewList.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

TMasterListFrm::TMasterListFrm(std::unique_ptr<IViewList> list, const QString& caption,
                               const QStringList& searchFields, int importRight, int& rememberedColumn,
                               QWidget* parent)
    : TWinFrm(parent), m_owned(std::move(list)), m_list(*m_owned), m_searchFields(searchFields),
      m_importRight(importRight), m_rememberedColumn(rememberedColumn) {
    setWindowTitle(caption);
    setGeometry(30, 50, 760, 560);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto action = [this](const QString& text, const QString& name) {
        return AddToolAction(ToolBar1, text, name);
    };
    AddAction1 = action(QStringLiteral("添加"), QStringLiteral("AddAction1"));
    EditAction1 = action(QStringLiteral("修改"), QStringLiteral("EditAction1"));
    DeleteAction1 = action(QStringLiteral("删除"), QStringLiteral("DeleteAction1"));
    ImportAction1 = action(QStringLiteral("导入"), QStringLiteral("ImportAction1"));
    ExportAction1 = action(QStringLiteral("导出"), QStringLiteral("ExportAction1"));
    SortAction1 = action(QStringLiteral("排序"), QStringLiteral("SortAction1"));
    PrintAction1 = action(QStringLiteral("打印"), QStringLiteral("PrintAction1"));
    SetupAction1 = action(QStringLiteral(" 设置 "), QStringLiteral("SetupAction1"));
    CloseAction1 = action(QStringLiteral("退出"), QStringLiteral("CloseAction1"));
    layout->addWidget(ToolBar1);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("搜索"), this));
    SearchFieldBox = new QComboBox(this);
    SearchFieldBox->setObjectName(QStringLiteral("SearchFieldBox"));
    TDataSet* ds = m_list.ListDataSet();
    for (const QString& field : searchFields)
        SearchFieldBox->addItem(ds->FieldByName(field)->DisplayLabel, field);
    searchRow->addWidget(SearchFieldBox);
    searchRow->addWidget(new QLabel(QStringLiteral("值为"), this));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    searchRow->addWidget(SearchEdit, 1);
    layout->addLayout(searchRow);

    m_splitter = new QSplitter(this);
    auto* gridPanel = new QWidget(m_splitter);
    DBGrid1 = CreateListGrid(m_list.ListGridKey(), ds, gridPanel);
    NarrowDefaultColumns(DBGrid1, 90, 64);
    m_splitter->addWidget(gridPanel);
    layout->addWidget(m_splitter, 1);

    TqyPopupMenu* menu = DBGrid1->PopupMenuQy;
    // Each item goes to position 0 in turn, so the menu ends up starting with Add, Edit, Delete
    // and then the separator.
    menu->AddSeparator(0);
    menu->AddActionItem(DeleteAction1, 0);
    menu->AddActionItem(EditAction1, 0);
    menu->AddActionItem(AddAction1, 0);

    // Add goes through the virtual AddClick, so a subclass can prepare the new record first; the
    // other actions go straight to the list or grid.
    connect(AddAction1, &QAction::triggered, this, [this] { Run([this] { AddClick(); }); });
    connect(EditAction1, &QAction::triggered, this, [this] { Run([this] { m_list.Edit(); }); });
    connect(DeleteAction1, &QAction::triggered, this, [this] { Run([this] { m_list.Delete(); }); });
    connect(ImportAction1, &QAction::triggered, this, [this] { Run([this] { ImportClick(); }); });
    connect(ExportAction1, &QAction::triggered, this, [this] { Run([this] { DBGrid1->ExportClick(); }); });
    connect(SortAction1, &QAction::triggered, this, [this] { Run([this] { DBGrid1->SortClick(); }); });
    connect(PrintAction1, &QAction::triggered, this, [this] { Run([this] { m_list.Print(); }); });
    connect(SetupAction1, &QAction::triggered, this,
            [this] { DBGrid1->PopupButtonClick(ToolBar1->widgetForAction(SetupAction1)); });
    connect(CloseAction1, &QAction::triggered, this, &QWidget::close);
    // Esc closes a list, as it closes a dialog.
    CloseAction1->setShortcut(QKeySequence(Qt::Key_Escape));
    CloseAction1->setShortcutContext(Qt::WindowShortcut);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, EditAction1, &QAction::trigger);
    connect(SearchEdit, &QLineEdit::textChanged, this, &TMasterListFrm::SearchTextChanged);
    // Choosing a column moves to the text; the filter follows at the next change of the text.
    connect(SearchFieldBox, &QComboBox::activated, SearchEdit, [this] { SearchEdit->setFocus(); });

    // An index out of range for this combo, such as -1, is ignored and the combo keeps its first
    // entry.
    if (m_rememberedColumn >= 0 && m_rememberedColumn < SearchFieldBox->count())
        SearchFieldBox->setCurrentIndex(m_rememberedColumn);
    SearchEdit->clear();
    SearchEdit->setFocus();
}

TMasterListFrm::~TMasterListFrm() {
    // Stores the current search column in the subclass's static int for the next window.
    m_rememberedColumn = SearchFieldBox->currentIndex();
}

// Swallows only EAbort, so an aborted action shows nothing more here; other exceptions pass to the
// caller.
void TMasterListFrm::Run(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const EAbort&) {
    }
}

// The action goes just before Delete, that is after Edit; two calls place their actions in call
// order between them. It is not added to the grid's popup menu.
QAction* TMasterListFrm::InsertAfterEdit(const QString& caption, const QString& name) {
    auto* a = new QAction(caption, this);
    a->setObjectName(name);
    ToolBar1->insertAction(DeleteAction1, a);
    return a;
}

// Needs m_splitter, so it is called from a subclass constructor after the base one. The tree is
// reparented into a new panel with setup and refresh buttons, renamed "Tree", and put left of the
// grid; the buttons come back through the reference arguments.
void TMasterListFrm::SetTreePanel(QTreeWidget* tree, const QString& setupCaption, QPushButton*& setupBtn,
                                  QPushButton*& refreshBtn) {
    auto* panel = new QWidget(this);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QHBoxLayout;
    setupBtn = new QPushButton(setupCaption, panel);
    setupBtn->setObjectName(QStringLiteral("TreeSetupBtn"));
    refreshBtn = new QPushButton(QStringLiteral("刷新"), panel);
    refreshBtn->setObjectName(QStringLiteral("TreeRefreshBtn"));
    buttons->addWidget(setupBtn);
    buttons->addWidget(refreshBtn);
    layout->addLayout(buttons);
    tree->setParent(panel);
    tree->setObjectName(QStringLiteral("Tree"));
    layout->addWidget(tree, 1);
    TreePanel = panel;
    m_splitter->insertWidget(0, panel);
    // Only the grid stretches, so widening the window leaves the tree panel's width alone.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({180, 560});
}

// Empty when the combo has no entries, which makes SearchTextChanged do nothing.
QString TMasterListFrm::SearchField() const {
    return SearchFieldBox->currentData().toString();
}

void TMasterListFrm::AddClick() {
    m_list.Add();
}

void TMasterListFrm::ImportClick() {
    Operator.RequireRight(m_importRight);
    if (RunImport()) m_list.Refresh();
}

void TMasterListFrm::SearchTextChanged(const QString& text) {
    const QString field = SearchField();
    if (field.isEmpty()) return;
    TDataSet* ds = m_list.ListDataSet();
    // Clearing before the empty check means an emptied box shows every row. The data set has one
    // filter, which a subclass's tree filter shares.
    ds->SetFilter(QString());
    if (text.isEmpty()) return;
    // The text is matched as typed (wildcards included); a quote is doubled so that it is
    // searched for rather than ending the filter's text.
    QString quoted = FilterLikeContains(text);
    // Text a'b reaches SetFilter as a''b inside the pattern, which the filter reads back as one
    // literal quote.
    quoted.replace(u'\'', QStringLiteral("''"));
    ds->SetFilter(QStringLiteral("%1 like '%2'").arg(field, quoted));
}
