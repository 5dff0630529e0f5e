/*
 * Sets up the goods list window: the list with its search columns, the category tree panel, and
 * the "归类" action that moves goods between categories. Selecting a tree node filters the list by
 * the node's code. New items start in the selected node's category. The category editor is reached
 * from the tree panel and reloads the tree after a save.
 */
#include "ui/masterdata/TWareListFrm.h"

#include "ui/tools/ImportRunner.h"
#include "ui/masterdata/TMoveWareFrm.h"
#include "ui/masterdata/TWareCataEditFrm.h"
#include "ui/masterdata/TWarecataTree.h"
#include "core/Rights.h"
#include "core/TOperator.h"

#include <QAction>
#include <QPushButton>

int& TWareListFrm::RememberedColumn() {
    // A function-local static returned by reference, so the value lasts across windows.
    static int column = 0;
    return column;
}

TWareListFrm::TWareListFrm(QWidget* parent)
    : TMasterListFrm(LoadedList<TWareList>(), QStringLiteral("货物资料"),
                     {QStringLiteral("LookId"), QStringLiteral("Code"), QStringLiteral("Name"),
                      QStringLiteral("PartNo"), QStringLiteral("Barcode")},
                     14, RememberedColumn(), parent) {
    setObjectName(QStringLiteral("WareListFrm"));
    MoveAction1 = InsertAfterEdit(QStringLiteral("归类"), QStringLiteral("MoveAction1"));
    connect(MoveAction1, &QAction::triggered, this, [this] { Run([this] { MoveClick(); }); });

    Tree = new TWarecataTree(this);
    SetTreePanel(Tree, QStringLiteral("分类设置..."), CataSetupBtn, TreeRefreshBtn);
    // Loaded before the selection signal is connected, so selection changes made while loading do
    // not reach SetClassId.
    Tree->LoadWithSpecialNodes();

    connect(Tree, &QTreeWidget::currentItemChanged, this, [this] {
        const RWareCata node = Tree->SelectedRecord();
        Wares().SetClassId(node.Code);
    });
    connect(CataSetupBtn, &QPushButton::clicked, this, [this] {
        Run([this] {
            // The tree is reloaded only when the editor reports a save.
            if (TWareCataEditFrm::Execute(this)) Tree->Reload();
        });
    });
    connect(TreeRefreshBtn, &QPushButton::clicked, this, [this] { Tree->Reload(); });
}

void TWareListFrm::AddClick() {
    const RWareCata node = Tree->SelectedRecord();
    // Fills the list's category fields before Add, so the new item starts in the selected node's
    // category.
    Wares().CataId = node.Id;
    Wares().CataCode = node.Code;
    Wares().CataName = node.Name;
    Wares().Add();
}

void TWareListFrm::MoveClick() {
    Operator.RequireRight(Right::Wares);
    TMoveWareFrm frm([this](int oldId, int newId) { Wares().MoveCategory(oldId, newId); }, this);
    frm.exec();
}

bool TWareListFrm::RunImport() {
    return RunWareImport(this);
}
