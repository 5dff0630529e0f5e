/*
 * Edits a TMasterTree in a dialog: the tree is reparented into the client area and the right side
 * shows the selected node's path, name and note. Typing writes straight into the node's record and
 * text, and adding, deleting or dragging nodes sets m_modified. "确定" saves the whole tree through
 * Save only when something changed and keeps the dialog open on any failure. m_showing stops the
 * text handlers from treating ShowSelected's own filling of the boxes as an edit. done remembers
 * the selected id under setting 0, which the next editor selects on opening.
 */
#include "ui/masterdata/TTreeEditFrm.h"

#include "ui/masterdata/TMasterTree.h"
#include "ui/base/TqyEdit.h"
#include "core/Errors.h"
#include "core/Messages.h"
#include "core/TKeyValue.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Setting 0 remembers the node selected when an editor closed (shared by both editors).
constexpr int LastNodeKey = 0;
} // namespace

TTreeEditFrm::TTreeEditFrm(TMasterTree* tree, const QString& caption, QWidget* parent)
    : TADlgFrm(parent), m_tree(tree) {
    setWindowTitle(caption);
    // The tree given by the caller is moved into this dialog's client area.
    m_tree->setParent(ClientArea());
    m_tree->setMinimumHeight(360);

    AddBtn = new QPushButton(QStringLiteral("新增"), ClientArea());
    AddBtn->setObjectName(QStringLiteral("AddBtn"));
    DeleteBtn = new QPushButton(QStringLiteral("删除"), ClientArea());
    DeleteBtn->setObjectName(QStringLiteral("DeleteBtn"));

    EditPanel = new QGroupBox(ClientArea());
    EditPanel->setObjectName(QStringLiteral("EditPanel"));
    PathLbl = new QLabel(EditPanel);
    PathLbl->setObjectName(QStringLiteral("PathLbl"));
    PathLbl->setWordWrap(true);
    PathLbl->setMinimumWidth(220);
    NameEdit = new TqyEdit(EditPanel);
    NameEdit->setObjectName(QStringLiteral("NameEdit"));
    NameEdit->setMaxLength(30);
    NoteEdit = new TqyEdit(EditPanel);
    NoteEdit->setObjectName(QStringLiteral("NoteEdit"));
    NoteEdit->setMaxLength(50);
    auto* form = new QFormLayout(EditPanel);
    form->addRow(QStringLiteral("上下关系"), PathLbl);
    form->addRow(QStringLiteral("名称"), NameEdit);
    form->addRow(QStringLiteral("备注"), NoteEdit);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(AddBtn);
    buttons->addWidget(DeleteBtn);
    buttons->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(buttons);
    right->addWidget(EditPanel);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addLayout(right, 1);

    // Both signals are watched so that keyboard moves, setCurrentItem and cleared selections all
    // refresh the boxes.
    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] { ShowSelected(); });
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, [this] { ShowSelected(); });
    // A drag changes the structure, so it counts as an edit, and the path shown may have changed.
    connect(m_tree, &TMasterTree::NodeMoved, this, [this] {
        m_modified = true;
        ShowSelected();
    });
    connect(AddBtn, &QPushButton::clicked, this, [this] { AddNode(); });
    connect(DeleteBtn, &QPushButton::clicked, this, [this] { DeleteNode(); });
    connect(NameEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        TTreeItem* item = m_tree->SelectedItem();
        // Without the m_showing test, ShowSelected filling the box would mark the tree modified.
        if (m_showing || !item) return;
        item->Data.Name = text;
        item->setText(0, text);
        // The path ends with the node's own name, so it is rebuilt on each change.
        PathLbl->setText(TMasterTree::NodePath(item));
        m_modified = true;
    });
    connect(NoteEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        TTreeItem* item = m_tree->SelectedItem();
        if (m_showing || !item) return;
        item->Data.Note = text;
        m_modified = true;
    });

    m_tree->LoadPlain();
    m_tree->expandAll();
    // 0 when nothing is stored; when no node has the id, nothing is selected and the edit panel
    // stays disabled.
    m_storedId = TKeyValue::GetVint(LastNodeKey, 0);
    m_tree->SelectById(m_storedId);
    ShowSelected();
}

void TTreeEditFrm::ShowSelected() {
    TTreeItem* item = m_tree->SelectedItem();
    m_showing = true;
    PathLbl->setText(item ? TMasterTree::NodePath(item) : QString());
    NameEdit->setText(item ? item->Data.Name : QString());
    NoteEdit->setText(item ? item->Data.Note : QString());
    m_showing = false;
    // Deleting and editing are only possible with a node selected.
    DeleteBtn->setEnabled(item != nullptr);
    EditPanel->setEnabled(item != nullptr);
}

void TTreeEditFrm::AddNode() {
    TTreeItem* item = m_tree->AddNode();
    m_modified = true;
    // Making the node current fires the selection signals, so ShowSelected fills the boxes before
    // the name is selected for overwriting.
    m_tree->setCurrentItem(item);
    NameEdit->setFocus();
    NameEdit->selectAll();
}

void TTreeEditFrm::DeleteNode() {
    TTreeItem* item = m_tree->SelectedItem();
    if (!item) return;
    // The question names the children only when the node has any.
    const QString text = item->childCount() > 0 ? QStringLiteral("\r\n确定要删除 %1 及其以下所有子项吗?")
                                                : QStringLiteral("\r\n确定要删除 %1 吗?");
    if (MessageBox(text.arg(item->Data.Name), windowTitle(), TMsgIcon::Question, TMsgButtons::OkCancel) !=
        TMsgResult::Ok)
        return;
    // Deleting a QTreeWidgetItem removes it from the tree along with its children.
    delete item; // takes the nodes below it along
    m_modified = true;
    ShowSelected();
}

void TTreeEditFrm::accept() {
    if (m_modified) {
        try {
            // False means a blank name was already reported and its node selected; the dialog
            // stays open.
            if (!m_tree->Save()) return;
        } catch (const EAbort&) {
            return;
        } catch (const Exception& e) {
            // The transaction was rolled back; the tree stays as edited.
            MessageBox(e.Message(), windowTitle(), TMsgIcon::Error);
            return;
        }
        m_modified = false;
        // m_saved records that a save happened in this dialog's life.
        m_saved = true;
    }
    TADlgFrm::accept();
}

void TTreeEditFrm::done(int result) {
    const RWareCata selected = m_tree->SelectedRecord();
    // done runs on both OK and cancel; only a saved node (Id above 0) that differs from the stored
    // one is written, so an unchanged selection causes no write.
    if (selected.Id > 0 && selected.Id != m_storedId) TKeyValue::SetVint(LastNodeKey, selected.Id);
    TADlgFrm::done(result);
}
