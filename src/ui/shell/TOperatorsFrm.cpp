/*
 * Operator management window that lists the user ids of the operator set it owns and opens one
 * shared TOperatorEditorFrm for both adding and editing. Adding and editing loop on the editor:
 * each accepted form is written through TOperatorSet, and an Exception from that write shows its
 * message and reopens the editor with the entered values until a write succeeds or the user
 * cancels. The list holds only ids, and field values come from locating the record by LoginId.
 * Properties and Delete are enabled only while a list row is current and selected.
 */
#include "ui/shell/TOperatorsFrm.h"

#include "ui/shell/TOperatorEditorFrm.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/Rights.h"
#include "core/TOperator.h"
#include "core/TOperatorSet.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TOperatorsFrm::TOperatorsFrm(QWidget* parent)
    : TaFrm(parent), m_operators(std::make_unique<TOperatorSet>()), m_editor(new TOperatorEditorFrm(this)) {
    setObjectName(QStringLiteral("OperatorsFrm"));
    setWindowTitle(QStringLiteral("操作员及权限"));
    auto* layout = new QHBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("用户列表"), this);
    auto* groupLayout = new QVBoxLayout(group);
    lstUsers = new QListWidget(group);
    lstUsers->setObjectName(QStringLiteral("lstUsers"));
    groupLayout->addWidget(lstUsers);
    layout->addWidget(group, 1);
    auto* buttons = new QVBoxLayout;
    btnAdd = new QPushButton(QStringLiteral("添加"), this);
    btnProperties = new QPushButton(QStringLiteral("属性"), this);
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    auto* btnClose = new QPushButton(QStringLiteral("关闭"), this);
    for (QPushButton* b : {btnAdd, btnProperties, btnDelete, btnClose}) buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    resize(420, 320);

    const TDataSet* ds = m_operators->DataSet();
    // Only ids go into the list; rows are matched back to records by their text, never by row
    // number.
    for (int r = 0; r < ds->RecordCount(); ++r)
        lstUsers->addItem(ds->CellValue(r, m_operators->UserIdField->Index()).toString());
    connect(lstUsers, &QListWidget::itemSelectionChanged, this, &TOperatorsFrm::UpdateButtons);
    connect(lstUsers, &QListWidget::itemDoubleClicked, this, &TOperatorsFrm::EditOperator);
    connect(btnAdd, &QPushButton::clicked, this, &TOperatorsFrm::AddOperator);
    connect(btnProperties, &QPushButton::clicked, this, &TOperatorsFrm::EditOperator);
    connect(btnDelete, &QPushButton::clicked, this, &TOperatorsFrm::DeleteOperator);
    connect(btnClose, &QPushButton::clicked, this, &TOperatorsFrm::reject);
    // Called once here so both buttons start disabled while nothing is selected.
    UpdateButtons();
}

TOperatorsFrm::~TOperatorsFrm() = default;

void TOperatorsFrm::Execute(QWidget* parent) {
    // The right check runs before the window and its operator set are created.
    Operator.RequireRight(Right::Operators);
    TOperatorsFrm window(parent);
    window.exec();
}

void TOperatorsFrm::UpdateButtons() {
    const bool selected = lstUsers->currentItem() && lstUsers->currentItem()->isSelected();
    btnProperties->setEnabled(selected);
    btnDelete->setEnabled(selected);
}

void TOperatorsFrm::AddOperator() {
    // Clear enables the login box again after an earlier edit disabled it.
    m_editor->Clear();
    while (m_editor->exec() == QDialog::Accepted) {
        try {
            // The login is trimmed before it is stored and listed, while name, note and contact
            // are passed as typed.
            const QString login = m_editor->edtLoginId->text().trimmed();
            m_operators->Add(login, m_editor->edtPassword->text(), m_editor->Rights(), m_editor->edtNote->text(),
                             m_editor->edtContact->text(), m_editor->edtName->text());
            // The row is added only after Add returns; an Add that throws leaves the list
            // unchanged.
            lstUsers->addItem(login);
            return;
        } catch (const Exception& e) {
            ShowInfo(e.Message()); // the editor reopens with what was entered
        }
    }
}

void TOperatorsFrm::EditOperator() {
    QListWidgetItem* item = lstUsers->currentItem();
    // Locate moves the set to the record whose LoginId equals the row text, and the Field
    // accessors below read that current record. No current row, or no matching record, does
    // nothing.
    if (!item || !m_operators->Locate(QStringLiteral("LoginId"), item->text())) return;
    m_editor->Fill(item->text(), m_operators->NameField->AsString(), m_operators->ContactField->AsString(),
                   m_operators->NoteField->AsString(), m_operators->RightsField->AsString());
    while (m_editor->exec() == QDialog::Accepted) {
        try {
            // The id comes from the list row, not from the edit that Fill disabled; the password
            // text is passed as typed, empty included.
            m_operators->Update(item->text(), m_editor->edtPassword->text(), m_editor->Rights(),
                                m_editor->edtNote->text(), m_editor->edtContact->text(), m_editor->edtName->text());
            return;
        } catch (const Exception& e) {
            ShowInfo(e.Message());
        }
    }
}

void TOperatorsFrm::DeleteOperator() {
    QListWidgetItem* item = lstUsers->currentItem();
    // Nothing happens unless a row is current and the user confirms the delete.
    if (!item || !ConfirmDelete(item->text())) return;
    // The record is deleted before the row is removed, so if Delete throws, the row stays in the
    // list.
    m_operators->Delete(item->text());
    // takeItem detaches the row and delete frees it; UpdateButtons then reflects whichever row is
    // current afterwards.
    delete lstUsers->takeItem(lstUsers->row(item));
    UpdateButtons();
}
