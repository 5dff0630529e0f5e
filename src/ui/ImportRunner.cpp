/*
 * Each import entry point ignores its widget and returns false.
 */
#include "ImportRunner.h"

bool RunWareImport(QWidget*) {
    return false;
}
bool RunClientImport(QWidget*) {
    return false;
}
bool RunSupplierImport(QWidget*) {
    return false;
}
bool RunEmployeeImport(QWidget*) {
    return false;
}
