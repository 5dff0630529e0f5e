/*
 * Modal pick dialog over an IViewList it only borrows: the search text goes to the list's Filter,
 * "新增"/"增加" and "修改" go to its Add and Edit, and "确定" or a double click asks its Pick. The grid
 * comes from CreateListGrid over the list's data set, so filtering and edits show up in it
 * directly. The dialog closes with OK only when Pick returns true.
 */
#include "ui/masterdata/TPickerFrm.h"

#include "ui/masterdata/ListWindowParts.h"
#include "ui/grid/TqyDBGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "core/Errors.h"
#include "data/IViewList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TPickerFrm::TPickerFrm(IViewList& list, int gridKey, QWidget* parent) : TaFrm(parent), m_list(list) {
    setObjectName(QStringLiteral("PickerFrm"));
    setWindowTitle(QStringLiteral("选择"));
    resize(648, 465);
    m_dialogKeys = true;

    auto* layout = new QVBoxLayout(this);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("搜索"), this));
    SearchEdit = new QLineEdit(this);
    SearchEdit->setObjectName(QStringLiteral("SearchEdit"));
    searchRow->addWidget(SearchEdit, 1);
    layout->addLayout(searchRow);

    auto* gridPanel = new QWidget(this);
    DBGrid1 = CreateListGrid(gridKey, list.ListDataSet(), gridPanel);
    layout->addWidget(gridPanel, 1);
    // Adds "修改" and "增加" to the grid's own popup menu, both ending in the list's editors.
    DBGrid1->PopupMenuQy->AddSeparator(0);
    DBGrid1->PopupMenuQy->AddCaptionItem(
        QStringLiteral("修改"), [this] { EditRecord(); }, true);
    DBGrid1->PopupMenuQy->AddCaptionItem(
        QStringLiteral("增加"), [this] { AddRecord(); }, true);

    auto* buttons = new QHBoxLayout;
    auto button = [this, buttons](const QString& caption, const QString& name) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        buttons->addWidget(b);
        return b;
    };
    AddBtn = button(QStringLiteral("新增"), QStringLiteral("AddBtn"));
    SetupBtn = button(QStringLiteral("设置 ▼"), QStringLiteral("SetupBtn"));
    buttons->addStretch(1);
    OKBtn = button(QStringLiteral("确定"), QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = button(QStringLiteral("取消"), QStringLiteral("CancelBtn"));
    layout->addLayout(buttons);

    // Each keystroke refilters the list.
    connect(SearchEdit, &QLineEdit::textChanged, this, [this](const QString& text) { m_list.Filter(text); });
    connect(OKBtn, &QPushButton::clicked, this, &TPickerFrm::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &TPickerFrm::reject);
    connect(AddBtn, &QPushButton::clicked, this, &TPickerFrm::AddRecord);
    connect(SetupBtn, &QPushButton::clicked, this, [this] { DBGrid1->PopupButtonClick(SetupBtn); });
    // A double click goes through accept, so the same Pick test decides whether the dialog closes.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { accept(); });
    SearchEdit->setFocus();
}

bool TPickerFrm::Execute(IViewList& list, int gridKey, QWidget* parent) {
    // Without a parent the active window is used, so the dialog stays over whatever window called
    // it.
    TPickerFrm frm(list, gridKey, parent ? parent : QApplication::activeWindow());
    return frm.exec() == QDialog::Accepted;
}

void TPickerFrm::accept() {
    // When Pick returns false the dialog stays open on the same rows.
    if (m_list.Pick()) TaFrm::accept();
}

void TPickerFrm::AddRecord() {
    try {
        // Only EAbort is swallowed here; any other exception leaves AddRecord.
        m_list.Add();
    } catch (const EAbort&) {
    }
}

void TPickerFrm::EditRecord() {
    try {
        m_list.Edit();
    } catch (const EAbort&) {
    }
}
