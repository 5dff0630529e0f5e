#pragma once
// Runs the import wizard with the importer of one list; true when rows were saved.

class QWidget;

bool RunWareImport(QWidget* parent);
bool RunClientImport(QWidget* parent);
bool RunSupplierImport(QWidget* parent);
bool RunEmployeeImport(QWidget* parent);
