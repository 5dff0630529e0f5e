/*
 * Builds a modal picker over a category or district tree. The factory methods create and load the
 * tree, select the node with the given code, and pass the matching editor's Execute in as the
 * setup action. The constructor reparents the tree into the client area, so the window owns it.
 * Every pick goes through accept, which closes only when the caller's callback takes the selected
 * record. A double click on a leaf node goes the same way.
 */
#include "ui/masterdata/TTreePickFrm.h"

#include "ui/masterdata/TDistTree.h"
#include "ui/masterdata/TDistrictEditFrm.h"
#include "ui/masterdata/TWareCataEditFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "core/Errors.h"

#include <QPushButton>
#include <QVBoxLayout>

TTreePickFrm::TTreePickFrm(TMasterTree* tree, const QString& setupCaption, std::function<bool(QWidget*)> editor,
                           TPickCallback callback, QWidget* parent)
    : TADlgFrm(parent), m_tree(tree), m_editor(std::move(editor)), m_callback(std::move(callback)) {
    setWindowTitle(QStringLiteral("选择..."));
    m_tree->setParent(ClientArea());
    m_tree->setMinimumHeight(320);
    // Picking must not rearrange the tree, so dragging is turned off.
    m_tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    SetupBtn = AddDialogButton(setupCaption, QStringLiteral("SetupBtn"));
    auto* layout = new QVBoxLayout(ClientArea());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { ItemDoubleClicked(item); });
    // The tree is reloaded whatever the editor returns; only an EAbort, whose message was already
    // shown, skips the reload.
    connect(SetupBtn, &QPushButton::clicked, this, [this] {
        try {
            m_editor(this);
        } catch (const EAbort&) {
            return; // the right message was shown
        }
        m_tree->Reload();
    });
}

TTreePickFrm* TTreePickFrm::ForCategories(const QString& code, bool specialNodes, TPickCallback callback,
                                          QWidget* parent) {
    auto* tree = new TWarecataTree;
    if (specialNodes) tree->LoadWithSpecialNodes();
    else tree->LoadPlain();
    tree->SelectByCode(code);
    return new TTreePickFrm(tree, QStringLiteral("设置"), &TWareCataEditFrm::Execute, std::move(callback), parent);
}

TTreePickFrm* TTreePickFrm::ForDistricts(const QString& code, TPickCallback callback, QWidget* parent) {
    auto* tree = new TDistTree;
    tree->LoadPlain();
    tree->expandAll();
    tree->SelectByCode(code);
    return new TTreePickFrm(tree, QStringLiteral("设置..."), &TDistrictEditFrm::Execute, std::move(callback), parent);
}

void TTreePickFrm::accept() {
    // With no callback, or with one that refuses the record, the window stays open.
    if (m_callback && m_callback(m_tree->SelectedRecord())) TADlgFrm::accept();
}

void TTreePickFrm::ItemDoubleClicked(QTreeWidgetItem* item) {
    // A double click on a node with children does not pick it.
    if (item && item->childCount() == 0) accept();
}
