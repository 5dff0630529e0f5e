/*
 * A modal window for the commission formulas, with two pages on one stacked widget: page 0 lists
 * the formulas from the set opened in the constructor, and page 1 edits one. New and Edit fill
 * page 1 through ShowEdit, which records the edited Id. OK saves through the set's static Save and
 * then mirrors the change into the open list without a new query; Delete does the same after a
 * confirmation. Both set the changed flag, which Execute returns once exec has ended.
 */
#include "ui/trade/TSalecutFormulaFrm.h"

#include "ui/base/TqyMemo.h"
#include "ui/grid/TqyDBGrid.h"
#include "core/Messages.h"
#include "trade/TSalemancutBill.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// With autoDefault off, Enter in a field does not press whichever button last had focus. Buttons
// land in call order after the stretch, so they sit right-aligned from left to right.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QHBoxLayout* row) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    row->addWidget(b);
    return b;
}

} // namespace

TSalecutFormulaFrm::TSalecutFormulaFrm(QWidget* parent) : TaFrm(parent) {
    setObjectName(QStringLiteral("SalecutFormulaFrm"));
    setWindowTitle(QStringLiteral("提成方案"));
    auto* layout = new QVBoxLayout(this);
    pgcMain1 = new QStackedWidget(this);
    layout->addWidget(pgcMain1);

    auto* listPage = new QWidget(pgcMain1);
    auto* listLayout = new QVBoxLayout(listPage);
    // The list is queried only here; later changes reach it through the Mirror calls, never
    // through a requery.
    m_formulas.Open();
    DBGrid1 = new TqyDBGrid(310, m_formulas.DataSet(), listPage);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    listLayout->addWidget(DBGrid1, 1);
    auto* listButtons = new QHBoxLayout;
    listButtons->addStretch();
    btnNew1 = Button(listPage, "btnNew1", QStringLiteral("新建"), listButtons);
    btnEdit1 = Button(listPage, "btnEdit1", QStringLiteral("修改"), listButtons);
    btnDelete1 = Button(listPage, "btnDelete1", QStringLiteral("删除"), listButtons);
    btnClose1 = Button(listPage, "btnClose1", QStringLiteral("关闭"), listButtons);
    listLayout->addLayout(listButtons);
    pgcMain1->addWidget(listPage);

    auto* editPage = new QWidget(pgcMain1);
    auto* form = new QFormLayout(editPage);
    edtName1 = new QLineEdit(editPage);
    edtName1->setObjectName(QStringLiteral("edtName1"));
    edtName1->setMaxLength(50);
    form->addRow(QStringLiteral("方案名称"), edtName1);
    memExpression1 = new TqyMemo(editPage);
    memExpression1->setObjectName(QStringLiteral("memExpression1"));
    memExpression1->setTabChangesFocus(true);
    memExpression1->setPlaceholderText(QStringLiteral("例如: 总销售额*0.02, 可用 总销售额 总销售量 销售单数"));
    form->addRow(QStringLiteral("表达式"), memExpression1);
    memNote1 = new TqyMemo(editPage);
    memNote1->setObjectName(QStringLiteral("memNote1"));
    memNote1->setTabChangesFocus(true);
    form->addRow(QStringLiteral("公式说明"), memNote1);
    auto* editButtons = new QHBoxLayout;
    editButtons->addStretch();
    btnTest1 = Button(editPage, "btnTest1", QStringLiteral("测试"), editButtons);
    btnOk1 = Button(editPage, "btnOk1", QStringLiteral("确定"), editButtons);
    btnBack1 = Button(editPage, "btnBack1", QStringLiteral("返回"), editButtons);
    form->addRow(editButtons);
    pgcMain1->addWidget(editPage);

    connect(btnNew1, &QPushButton::clicked, this, &TSalecutFormulaFrm::NewClick);
    connect(btnEdit1, &QPushButton::clicked, this, &TSalecutFormulaFrm::EditClick);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TSalecutFormulaFrm::EditClick);
    connect(btnDelete1, &QPushButton::clicked, this, &TSalecutFormulaFrm::DeleteClick);
    // Close accepts the dialog, but Execute reads Changed rather than the exec result, so accept
    // or reject makes no difference to the caller.
    connect(btnClose1, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnTest1, &QPushButton::clicked, this, &TSalecutFormulaFrm::TestClick);
    connect(btnOk1, &QPushButton::clicked, this, &TSalecutFormulaFrm::OkClick);
    // Back drops whatever was typed on the edit page; the next ShowEdit overwrites all three
    // fields and m_editedId.
    connect(btnBack1, &QPushButton::clicked, this, [this] {
        pgcMain1->setCurrentIndex(0);
        DBGrid1->setFocus();
    });
    resize(620, 400);
}

bool TSalecutFormulaFrm::Execute(QWidget* owner) {
    TSalecutFormulaFrm frm(owner);
    frm.exec();
    return frm.Changed();
}

void TSalecutFormulaFrm::ShowEdit(const RSalecutFormula& f) {
    // m_editedId is the Id that OkClick saves with and the value that decides between update and
    // insert there.
    m_editedId = f.Id;
    edtName1->setText(f.Name);
    memExpression1->setPlainText(f.Expression);
    memNote1->setPlainText(f.Notex);
    pgcMain1->setCurrentIndex(1);
    edtName1->setFocus();
}

// The empty record clears all three fields; its Id then makes OkClick insert rather than update.
void TSalecutFormulaFrm::NewClick() { ShowEdit({}); }

void TSalecutFormulaFrm::EditClick() {
    // An empty list has nothing to edit; otherwise the fields come from the grid's current record.
    if (m_formulas.IsEmpty()) return;
    ShowEdit({.Id = m_formulas.IdFld->AsInteger(),
              .Name = m_formulas.NameFld->AsString(),
              .Expression = m_formulas.ExpressionFld->AsString(),
              .Notex = m_formulas.NotexFld->AsString()});
}

void TSalecutFormulaFrm::DeleteClick() {
    if (m_formulas.IsEmpty()) return;
    // Any answer other than OK, including closing the box, keeps the formula.
    if (MessageBox(QStringLiteral("\r\n确定要删除该公式吗?\t"), {}, TMsgIcon::Question, TMsgButtons::OkCancel) !=
        TMsgResult::Ok)
        return;
    const int id = m_formulas.IdFld->AsInteger();
    // A failed delete leaves the list row and the changed flag untouched.
    if (!TSalecutFormulaSet::Delete(id)) return;
    // Removes only the local row with this Id, so the grid matches the stored data without a
    // requery.
    m_formulas.MirrorDelete(QStringLiteral("Id"), id);
    m_changed = true;
}

void TSalecutFormulaFrm::TestClick() {
    double result = 0;
    QString message;
    // Evaluates with 1 for sales total, sales quantity and bill count, so "总销售额*0.02" gives 0.02.
    // Only success or failure is reported; the value is not shown.
    if (TSalemancutBill::Evaluate(memExpression1->toPlainText(), 1, 1, 1, result, message))
        MessageBox(QStringLiteral("\r\n表达式计算成功, 可以保存"), {}, TMsgIcon::Information);
    else
        MessageBox(message, {}, TMsgIcon::Warning);
}

void TSalecutFormulaFrm::OkClick() {
    // The name and expression are trimmed; the note is kept exactly as typed.
    RSalecutFormula f{.Id = m_editedId,
                      .Name = edtName1->text().trimmed(),
                      .Expression = memExpression1->toPlainText().trimmed(),
                      .Notex = memNote1->toPlainText()};
    if (!TSalecutFormulaSet::Save(f)) return;
    // The mirrored values are read from f after Save, so the list shows whatever Save left in f.
    const QVariantMap values{{QStringLiteral("Id"), f.Id},
                             {QStringLiteral("Name"), f.Name},
                             {QStringLiteral("Expression"), f.Expression},
                             {QStringLiteral("Notex"), f.Notex}};
    // m_editedId, not f.Id, picks the branch: a formula opened from the list (Id above 0) replaces
    // its row matched on Id, and a new one is appended.
    if (m_editedId > 0) m_formulas.MirrorUpdate(QStringLiteral("Id"), f.Id, values);
    else m_formulas.MirrorInsert(values);
    m_changed = true;
    pgcMain1->setCurrentIndex(0);
    DBGrid1->setFocus();
}
