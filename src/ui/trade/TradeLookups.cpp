/*
 * Loads a trade window's four combo boxes: the sale flag picks clients and sale types or suppliers
 * and buy types, while houses and employees load the same way in both cases.
 */
#include "ui/trade/TradeLookups.h"

#include "ui/base/TComboBox.h"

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
