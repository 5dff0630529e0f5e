/*
 * Lets the user choose an old and a new goods category and passes both ids to the caller's
 * callback; the dialog moves nothing itself. Each "..." button opens the category pick window,
 * placed on the code currently chosen for that side, and the pick callback stores the record
 * through SetFrom or SetTo. accept goes ahead only when both sides are chosen and differ, and the
 * callback runs before the dialog closes.
 */
#include "ui/masterdata/TMoveWareFrm.h"

#include "ui/masterdata/TTreePickFrm.h"
#include "core/Messages.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace {

// A read-only category box with its "..." button.
QWidget* CategoryRow(QWidget* parent, QLineEdit*& edit, QPushButton*& button, const QString& name) {
    auto* row = new QWidget(parent);
    edit = new QLineEdit(row);
    edit->setObjectName(name + QStringLiteral("Edit"));
    edit->setReadOnly(true);
    edit->setMinimumWidth(200);
    button = new QPushButton(QStringLiteral("..."), row);
    button->setObjectName(name + QStringLiteral("Btn"));
    button->setFixedWidth(30);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    return row;
}

} // namespace

TMoveWareFrm::TMoveWareFrm(TMoveCallback callback, QWidget* parent)
    : TADlgFrm(parent), m_callback(std::move(callback)) {
    setObjectName(QStringLiteral("MoveWareFrm"));
    setWindowTitle(QStringLiteral("更换货品分类"));
    // -1 makes accept ignore "确定" until both categories have been picked.
    m_from.Id = -1;
    m_to.Id = -1;
    auto* form = new QFormLayout(ClientArea());
    form->addRow(QStringLiteral("原分类"), CategoryRow(ClientArea(), FromEdit, FromBtn, QStringLiteral("From")));
    form->addRow(QStringLiteral("新分类"), CategoryRow(ClientArea(), ToEdit, ToBtn, QStringLiteral("To")));
    // One lambda serves both buttons; `from` selects which side is read and written.
    auto pick = [this](bool from) {
        const QString code = from ? m_from.Code : m_to.Code;
        TTreePickFrm* frm = TTreePickFrm::ForCategories(code, false, [this, from](const RWareCata& r) {
            // Records with Id 0 or less are refused, so special or unsaved nodes cannot be chosen.
            if (r.Id <= 0) return false;
            from ? SetFrom(r) : SetTo(r);
            return true;
        }, this);
        frm->exec();
        // The pick window is deleted after its modal run, so pick windows do not pile up as
        // children of this dialog.
        delete frm;
    };
    connect(FromBtn, &QPushButton::clicked, this, [pick] { pick(true); });
    connect(ToBtn, &QPushButton::clicked, this, [pick] { pick(false); });
}

void TMoveWareFrm::SetFrom(const RWareCata& category) {
    m_from = category;
    FromEdit->setText(category.Name);
}

void TMoveWareFrm::SetTo(const RWareCata& category) {
    m_to = category;
    ToEdit->setText(category.Name);
}

void TMoveWareFrm::accept() {
    // With a side still unchosen, "确定" does nothing and shows no message.
    if (m_from.Id <= 0 || m_to.Id <= 0) return;
    if (m_from.Id == m_to.Id) {
        ShowInfo(QStringLiteral("两个分类相同, 请重新指定."));
        return;
    }
    if (m_callback) m_callback(m_from.Id, m_to.Id);
    TADlgFrm::accept();
}
