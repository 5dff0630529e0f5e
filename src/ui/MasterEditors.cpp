/*
 * Registers the editor window of each master record type and the printer used by lists. Code that
 * knows only the record type can then open its editor or print its rows. It sets nothing but these
 * slots, so it must run before they are used.
 */
#include "MasterEditors.h"

#include "TBankEditorFrm.h"
#include "TBizhongEditorFrm.h"
#include "TClientEditorFrm.h"
#include "TEmployeeEditorFrm.h"
#include "TFnItemEditorFrm.h"
#include "THouseEditorFrm.h"
#include "TReporterFrm.h"
#include "TSizeEditorFrm.h"
#include "TSupplierEditorFrm.h"
#include "TWareEditorFrm.h"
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
    // The printer passes the list's rows as the report's only data set, together with the report
    // group.
    ListPrinter() = [](int reportGroup, TDataSet* rows) { TReporterFrm::Execute({rows}, reportGroup); };
}
