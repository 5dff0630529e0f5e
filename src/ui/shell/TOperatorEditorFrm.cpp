/*
 * Operator property dialog with six line edits in a form beside a checkable rights list, one row
 * per RightsList() entry in that list's order. Rights move between the string and the list by row
 * index: SetRights ticks row i when RightsContain finds entry i's right, and Rights() passes the
 * ticked row indexes to FormatRights. Callers use Clear before adding or Fill before editing, then
 * read the public edits after exec. accept() closes only when a login name is given and both
 * password edits match.
 */
#include "ui/shell/TOperatorEditorFrm.h"

#include "core/Messages.h"
#include "core/Rights.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

TOperatorEditorFrm::TOperatorEditorFrm(QWidget* parent) : TADlgFrm(parent) {
    setObjectName(QStringLiteral("OperatorEditorFrm"));
    setWindowTitle(QStringLiteral("操作员属性"));
    auto* columns = new QHBoxLayout(ClientArea());
    auto* form = new QFormLayout;
    // Makes a line edit on the client area whose object name matches the member it is stored in.
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(ClientArea());
        e->setObjectName(QLatin1String(name));
        return e;
    };
    edtLoginId = edit("edtLoginId");
    edtName = edit("edtName");
    edtContact = edit("edtContact");
    edtNote = edit("edtNote");
    edtPassword = edit("edtPassword");
    edtPassword2 = edit("edtPassword2");
    edtPassword->setEchoMode(QLineEdit::Password);
    edtPassword2->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("登陆名:"), edtLoginId);
    form->addRow(QStringLiteral("姓名:"), edtName);
    form->addRow(QStringLiteral("联系方式:"), edtContact);
    form->addRow(QStringLiteral("备注:"), edtNote);
    form->addRow(QStringLiteral("密码:"), edtPassword);
    form->addRow(QStringLiteral("验证密码:"), edtPassword2);
    columns->addLayout(form);

    auto* rightsBox = new QVBoxLayout;
    rightsBox->addWidget(new QLabel(QStringLiteral("权限:"), ClientArea()));
    lstRights = new QListWidget(ClientArea());
    lstRights->setObjectName(QStringLiteral("lstRights"));
    for (const TRightEntry& entry : RightsList()) {
        auto* item = new QListWidgetItem(entry.Text, lstRights);
        // Rows are added in RightsList() order and never re-sorted; SetRights and Rights() rely on
        // this to map row i to entry i.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lstRights->setMinimumSize(220, 300);
    // A double-click toggles the tick, in addition to clicking the check box itself.
    connect(lstRights, &QListWidget::itemDoubleClicked, this, [](QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    rightsBox->addWidget(lstRights);
    columns->addLayout(rightsBox);
}

void TOperatorEditorFrm::Clear() {
    for (QLineEdit* e : {edtLoginId, edtName, edtContact, edtNote, edtPassword, edtPassword2}) e->clear();
    edtLoginId->setEnabled(true);
    // Rights are cleared through SetRights, the same path Fill uses to set them.
    SetRights(QString());
}

void TOperatorEditorFrm::Fill(const QString& loginId, const QString& name, const QString& contact,
                              const QString& note, const QString& rights) {
    // Clear runs first so nothing from a previous operator survives, typed passwords included. The
    // login box is then disabled so the key of the record being edited cannot change.
    Clear();
    edtLoginId->setText(loginId);
    edtLoginId->setEnabled(false);
    edtName->setText(name);
    edtContact->setText(contact);
    edtNote->setText(note);
    SetRights(rights);
}

// FormatRights receives row indexes, not right values: ticking rows 0 and 2 passes {0, 2}.
QString TOperatorEditorFrm::Rights() const {
    QList<int> ticked;
    for (int i = 0; i < lstRights->count(); ++i)
        if (lstRights->item(i)->checkState() == Qt::Checked) ticked << i;
    return FormatRights(ticked);
}

void TOperatorEditorFrm::SetRights(const QString& rights) {
    const QList<TRightEntry>& list = RightsList();
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(RightsContain(rights, list[i].Right) ? Qt::Checked : Qt::Unchecked);
}

void TOperatorEditorFrm::accept() {
    // A login name made only of spaces counts as empty.
    if (edtLoginId->text().trimmed().isEmpty()) {
        ShowInfo(QStringLiteral("必须填写登陆名."));
        edtLoginId->setFocus();
        return;
    }
    // The two passwords are compared untrimmed, and two empty edits match.
    if (edtPassword->text() != edtPassword2->text()) {
        ShowInfo(QStringLiteral("两次输入的密码不一样,请重新输入."));
        // Both edits are cleared, so the user retypes the password twice.
        edtPassword->clear();
        edtPassword2->clear();
        edtPassword->setFocus();
        return;
    }
    TADlgFrm::accept();
}
