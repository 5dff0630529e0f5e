/*
 * Builds the category editor over a new category tree and runs it modally, reporting whether the
 * tree was saved.
 */
#include "ui/masterdata/TWareCataEditFrm.h"

#include "ui/masterdata/TWarecataTree.h"
#include "core/Rights.h"
#include "core/TOperator.h"

TWareCataEditFrm::TWareCataEditFrm(QWidget* parent)
    : TTreeEditFrm(new TWarecataTree, QStringLiteral("分类"), parent) {
    setObjectName(QStringLiteral("WareCataEditFrm"));
}

bool TWareCataEditFrm::Execute(QWidget* parent) {
    // Checked before the window and its tree are created.
    Operator.RequireRight(Right::Wares);
    TWareCataEditFrm frm(parent);
    frm.exec();
    return frm.Saved();
}
