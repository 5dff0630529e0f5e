/*
 * Registers each master record type's editor and the list printer. Each EditorOf<T>() returns an
 * assignable slot, here filled with the matching form's static Execute, so the lists open the
 * right dialog without including any form header.
 */
#include "ui/masterdata/MasterEditors.h"

#include "ui/masterdata/TBankEditorFrm.h"
#include "ui/masterdata/TBizhongEditorFrm.h"
#include "ui/masterdata/TClientEditorFrm.h"
#include "ui/masterdata/TEmployeeEditorFrm.h"
#include "ui/masterdata/TFnItemEditorFrm.h"
#include "ui/masterdata/THouseEditorFrm.h"
#include "ui/reports/TReporterFrm.h"
#include "ui/masterdata/TSizeEditorFrm.h"
#include "ui/masterdata/TSupplierEditorFrm.h"
#include "ui/masterdata/TWareEditorFrm.h"
#include "data/IViewList.h"

void InstallMasterEditors() {
    EditorOf<RWare>() = &TWareEditorFrm::Execute;
    EditorOf<RClient>() = &TClientEditorFrm::Execute;
    EditorOf<RSupplier>() = &TSupplierEditorFrm::Execute;
    EditorOf<REmployee>() = &TEmployeeEditorFrm::Execute;
    EditorOf<RHouse>() = &THouseEditorFrm::Execute;
    EditorOf<RFnItem>() = &TFnItemEditorFrm::Execute;
    EditorOf<RBank>() = &TBankEditorFrm::Execute;
    EditorOf<RSize>() = &TSizeEditorFrm::Execute;
    EditorOf<RBizhong>() = &TBizhongEditorFrm::Execute;
    // The printer lambda wraps the single row set in a list and passes it, with the report group,
    // straight to the report window.
    ListPrinter() = [](int reportGroup, TDataSet* rows) { TReporterFrm::Execute({rows}, reportGroup); };
}
