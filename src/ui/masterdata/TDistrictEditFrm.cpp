/*
 * Tree editor window for districts, built over a fresh TDistTree and run modally from the stack.
 */
#include "ui/masterdata/TDistrictEditFrm.h"

#include "ui/masterdata/TDistTree.h"

TDistrictEditFrm::TDistrictEditFrm(QWidget* parent) : TTreeEditFrm(new TDistTree, QStringLiteral("区域"), parent) {
    setObjectName(QStringLiteral("DistrictEditFrm"));
}

bool TDistrictEditFrm::Execute(QWidget* parent) {
    TDistrictEditFrm frm(parent);
    frm.exec();
    return frm.Saved();
}
