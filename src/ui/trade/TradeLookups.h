#pragma once
// Fills the lookup lists of a purchase or sale window: suppliers and purchase types, or
// customers and sale types; warehouses and employees.

class TComboBox;

void LoadTradeLookups(bool sale, TComboBox* partner, TComboBox* type, TComboBox* house, TComboBox* person);
