/*
 * Runs the template list of one report group. Reload queries the TRepSet and, on its first call,
 * binds a TSetModel to the list showing the title column. The selected row gives the template's Id
 * and title, read from the data set at the view's row number. The tool slots ask for text through
 * a replaceable input box, call the attached TProjRep and reload to reselect. SetReport must be
 * called before any slot runs, since they all use m_report.
 */
#include "ui/reports/TReporterFrm.h"

#include "core/Rights.h"
#include "core/Messages.h"
#include "core/TOperator.h"
#include "core/TSetModel.h"
#include "reports/TProjRep.h"
#include "reports/TRepSet.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the input box in a function-local static so SetInputBox can replace it. The default asks
// with QInputDialog and writes `text` back only when the user confirms.
TReporterFrm::TInputBox& InputBox() {
    static TReporterFrm::TInputBox box = [](const QString& caption, const QString& prompt, QString& text) {
        bool ok = false;
        const QString value = QInputDialog::getText(QApplication::activeWindow(), caption, prompt, QLineEdit::Normal, text, &ok);
        if (ok) text = value;
        return ok;
    };
    return box;
}

}  // namespace

void TReporterFrm::SetInputBox(TInputBox inputBox) { InputBox() = std::move(inputBox); }

TReporterFrm::TReporterFrm(QWidget* parent) : QDialog(parent), m_set(std::make_unique<TRepSet>()) {
    setObjectName("TReporterFrm");
    setWindowTitle(QStringLiteral("打印"));
    resize(340, 380);
    auto* layout = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    // Each tool button is auto-raised, wired to its slot and added to the tool row in call order.
    auto makeTool = [&](const QString& caption, const char* name, void (TReporterFrm::*slot)()) {
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setObjectName(name);
        b->setAutoRaise(true);
        connect(b, &QToolButton::clicked, this, slot);
        tools->addWidget(b);
        return b;
    };
    m_new = makeTool(QStringLiteral("新建"), "NewButton", &TReporterFrm::NewTemplate);
    m_delete = makeTool(QStringLiteral("删除"), "DeleteButton", &TReporterFrm::DeleteTemplate);
    m_rename = makeTool(QStringLiteral("重命名"), "RenameButton", &TReporterFrm::RenameTemplate);
    m_design = makeTool(QStringLiteral("设计"), "DesignButton", &TReporterFrm::DesignTemplate);
    tools->addStretch();
    layout->addLayout(tools);
    m_label = new QLabel(QStringLiteral("请选择一种打印样式"), this);
    layout->addWidget(m_label);
    m_list = new QListView(this);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list, 1);
    connect(m_list, &QListView::doubleClicked, this, [this] { PreviewTemplate(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    m_preview = new QPushButton(QStringLiteral("预览"), this);
    m_preview->setObjectName("PreviewButton");
    m_preview->setDefault(true);
    connect(m_preview, &QPushButton::clicked, this, &TReporterFrm::PreviewTemplate);
    auto* close = new QPushButton(QStringLiteral("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_preview);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // The design buttons start disabled; Execute enables them only with the design right.
    SetDesignEnabled(false);
}

TReporterFrm::~TReporterFrm() {
    // Detaches the model before members are destroyed: m_model goes with the members, before the
    // QWidget base deletes the child list view.
    m_list->setModel(nullptr);
}

void TReporterFrm::SetDesignEnabled(bool enabled) {
    for (QToolButton* b : {m_new, m_delete, m_rename, m_design}) b->setEnabled(enabled);
}

void TReporterFrm::SetGroupId(int groupId) {
    m_groupId = groupId;
    Reload();
}

// The model is created once and reused, so later queries refresh the same list. With a positive
// `selectId` that Locate finds, the row comes from RecNo; otherwise row 0 is used, and an empty
// set clears the selection.
void TReporterFrm::Reload(int selectId) {
    m_set->Query(m_groupId);
    if (!m_model) {
        m_model = std::make_unique<TSetModel>(m_set->DataSet());
        m_list->setModel(m_model.get());
        m_list->setModelColumn(m_model->ColumnOf(m_set->TitleField));
    }
    int row = 0;
    if (selectId > 0 && m_set->Locate("Id", selectId)) row = m_set->DataSet()->RecNo();
    SelectRow(m_set->IsEmpty() ? -1 : row);
}

void TReporterFrm::SelectRow(int row) {
    // A negative row, or no model yet, clears both the selection and the current index, so
    // SelectedId then returns 0.
    if (row < 0 || !m_model) {
        m_list->clearSelection();
        m_list->setCurrentIndex({});
        return;
    }
    m_list->setCurrentIndex(m_model->index(row, m_model->ColumnOf(m_set->TitleField)));
}

int TReporterFrm::SelectedId() const {
    const QModelIndex i = m_list->currentIndex();
    // A current index that is no longer selected counts as no selection, so after SelectRow(-1)
    // this returns 0.
    if (!i.isValid() || !m_list->selectionModel()->isSelected(i)) return 0;
    return m_set->DataSet()->CellValue(i.row(), m_set->IdField->Index()).toInt();
}

QString TReporterFrm::SelectedTitle() const {
    const QModelIndex i = m_list->currentIndex();
    // Unlike SelectedId, this reads the current row without checking that it is selected.
    if (!i.isValid()) return {};
    return m_set->DataSet()->CellValue(i.row(), m_set->TitleField->Index()).toString();
}

bool TReporterFrm::RequireSelection() const {
    // Ids of zero or less count as no selection.
    if (SelectedId() > 0) return true;
    MessageBox(QStringLiteral("请先从左框列表中选中您要操作的项目."));
    return false;
}

void TReporterFrm::NewTemplate() {
    QString title;
    // A cancelled dialog adds nothing; on OK the new template is listed and selected.
    if (!InputBox()(QStringLiteral("添加报表"), QStringLiteral("请输入报表名称:\t\t"), title)) return;
    const int id = m_report->NewTemplate(title, m_groupId);
    Reload(id);
}

void TReporterFrm::RenameTemplate() {
    if (!RequireSelection()) return;
    const int id = SelectedId();
    QString title = SelectedTitle();
    // The prompt starts with the current title.
    if (!InputBox()(QStringLiteral("修改报表标题"), QStringLiteral("请输入新的报表名称:\t\t"), title)) return;
    m_report->RenameTemplate(id, title);
    Reload(id);
}

void TReporterFrm::DeleteTemplate() {
    if (!RequireSelection()) return;
    const QString text = QStringLiteral("确定要删除") + SelectedTitle() + QStringLiteral("吗?");
    if (MessageBox(text, windowTitle(), TMsgIcon::Warning, TMsgButtons::OkCancel) != TMsgResult::Ok) return;
    m_report->DeleteTemplate(SelectedId());
    // Without an id, Reload selects the first remaining template.
    Reload();
}

void TReporterFrm::DesignTemplate() {
    if (!RequireSelection()) return;
    m_report->Design(SelectedId());
}

void TReporterFrm::PreviewTemplate() {
    if (!RequireSelection()) return;
    m_report->Preview(SelectedId());
    // The dialog closes once the preview returns.
    accept();
}

// Centres the window horizontally on the pointer, with its top a quarter of its height above it.
// Example: size 340×380, pointer (1000,500), screen 1920×1080 at 0,0 gives (830,405). If the
// window would pass the right or bottom edge, it is centred on the screen instead: a pointer at
// (1900,500) gives (790,350).
QPoint TReporterFrm::PlaceNear(const QSize& size, const QPoint& pointer, const QRect& screen) {
    int left = pointer.x() - size.width() / 2;
    int top = pointer.y() - size.height() / 4;
    if (left + size.width() > screen.right() + 1 || top + size.height() > screen.bottom() + 1) {
        left = screen.left() + (screen.width() - size.width()) / 2;
        top = screen.top() + (screen.height() - size.height()) / 2;
    }
    // A negative coordinate becomes 10, then the window is pulled back inside the right and bottom
    // edges.
    if (left < 0) left = 10;
    if (top < 0) top = 10;
    if (left + size.width() > screen.right() + 1) left = screen.right() + 1 - size.width();
    if (top + size.height() > screen.bottom() + 1) top = screen.bottom() + 1 - size.height();
    return {left, top};
}

void TReporterFrm::showEvent(QShowEvent* event) {
    // Placement happens on the first show only, so later shows keep where the user moved it.
    if (!m_placed) {
        m_placed = true;
        const QPoint pointer = QCursor::pos();
        QScreen* screen = QGuiApplication::screenAt(pointer);
        // Falls back to the primary screen when the pointer is on none.
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (screen) move(PlaceNear(frameGeometry().size(), pointer, screen->availableGeometry()));
    }
    QDialog::showEvent(event);
}

void TReporterFrm::Execute(TProjRep& report, int groupId) {
    Operator.RequireRight(Right::Print, true);
    TReporterFrm frm(QApplication::activeWindow());
    frm.SetDesignEnabled(Operator.HasRight(Right::PrintDesign));
    // Loading the list does not use m_report, so attaching the report afterwards is enough.
    frm.SetGroupId(groupId);
    frm.SetReport(&report);
    frm.exec();
}

void TReporterFrm::Execute(const QList<TDataSet*>& dataSets, int groupId) {
    Operator.RequireRight(Right::Print, true);
    // The report lives on the stack until the dialog closes; its data sets are added before the
    // list is shown.
    TProjRep report;
    TReporterFrm frm(QApplication::activeWindow());
    frm.SetDesignEnabled(Operator.HasRight(Right::PrintDesign));
    report.AddDataSets(dataSets);
    frm.SetGroupId(groupId);
    frm.SetReport(&report);
    frm.exec();
}
