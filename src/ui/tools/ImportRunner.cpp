/*
 * Four entry points, each of which hands the import wizard the importer for one list (wares,
 * clients, suppliers or employees) and returns the wizard's own result.
 */
#include "ui/tools/ImportRunner.h"

#include "ui/tools/TDataImportFrm.h"
#include "tools/TImporter.h"

bool RunWareImport(QWidget* parent) {
    return TDataImportFrm::Execute(*TImporter::ForWares(), parent);
}
bool RunClientImport(QWidget* parent) {
    return TDataImportFrm::Execute(*TImporter::ForClients(), parent);
}
bool RunSupplierImport(QWidget* parent) {
    return TDataImportFrm::Execute(*TImporter::ForSuppliers(), parent);
}
bool RunEmployeeImport(QWidget* parent) {
    return TDataImportFrm::Execute(*TImporter::ForEmployees(), parent);
}
