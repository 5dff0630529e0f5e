/*
 * Fills a trade document's lookups: customers and sale types for a sale, else suppliers and
 * purchase types, then always warehouses and employees.
 */
#include "TradeLookups.h"

#include "TComboBox.h"

void LoadTradeLookups(bool sale, TComboBox* partner, TComboBox* type, TComboBox* house, TComboBox* person) {
    if (sale) {
        partner->LoadClients();
        type->LoadSaleTypes();
    } else {
        partner->LoadSuppliers();
        type->LoadBuyTypes();
    }
    house->LoadHouses();
    person->LoadEmployees();
}
