/*
 * Loads a master table into the combo box as three parallel lists kept in entry order: the shown
 * names, a copy of each record in a std::any, and each record's Id, so index i addresses all
 * three. A load first clears all three and records which table is loaded. Selection reads and
 * writes go through the Id list. Pick uses the loaded table to choose its pick dialog and adds the
 * picked record when it is not yet listed.
 */
#include "ui/base/TComboBox.h"

#include "ui/masterdata/TPickerFrm.h"
#include "data/TMasterLists.h"
#include "data/TTypeSignSet.h"
#include "trade/TSalecutFormulaSet.h"

TComboBox::TComboBox(QWidget* parent) : TqyComboBox(parent) {}

void TComboBox::ClearEntries() {
    clear();
    // All three lists are emptied together so entry indexes stay aligned with records and Ids.
    m_records.clear();
    m_ids.clear();
}

template <class S> void TComboBox::LoadSet(TLookupTable table) {
    ClearEntries();
    m_table = table;
    S set;
    // Type sets are filled on construction, so only the other sets get Load.
    if constexpr (!std::is_base_of_v<TTypeSignSet, S>) set.Load(); // the type sets load when created
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        // AsData reads the row the cursor is on, so each pass appends the next row.
        const auto r = set.AsData();
        Append(r.Name, r, r.Id);
    }
    // Nothing is selected after a load, so SelectedId stays NULL until the caller selects.
    setCurrentIndex(-1);
}

void TComboBox::LoadHouses(bool withAll) {
    LoadSet<THouseSet>(TLookupTable::House);
    // With three warehouses, entries 0 to 2 are warehouses, entry 3 is "(全部)" with Id -1, and
    // index 0 is then selected.
    if (!withAll) return;
    RHouse all;
    all.Id = -1;
    all.Name = QStringLiteral("(全部)");
    Append(all.Name, all, all.Id);
    setCurrentIndex(0);
}

void TComboBox::LoadEmployees() {
    LoadSet<TEmployeeSet>(TLookupTable::Employee);
}
void TComboBox::LoadSuppliers() {
    LoadSet<TSupplierSet>(TLookupTable::Supplier);
}
void TComboBox::LoadClients() {
    LoadSet<TClientSet>(TLookupTable::Client);
}
void TComboBox::LoadBanks() {
    LoadSet<TBankSet>(TLookupTable::Bank);
}
void TComboBox::LoadBizhongs() {
    LoadSet<TBizhongSet>(TLookupTable::Bizhong);
}
void TComboBox::LoadShldinItems() {
    LoadSet<TShldinItemSet>(TLookupTable::ShldinItem);
}
void TComboBox::LoadShldoutItems() {
    LoadSet<TShldoutItemSet>(TLookupTable::ShldoutItem);
}
void TComboBox::LoadIncomeItems() {
    LoadSet<TIncomeItemSet>(TLookupTable::IncomeItem);
}
void TComboBox::LoadOutlayItems() {
    LoadSet<TOutlayItemSet>(TLookupTable::OutlayItem);
}

void TComboBox::LoadSalecutFormulas() {
    ClearEntries();
    m_table = TLookupTable::SalecutFormula;
    TSalecutFormulaSet set;
    // Formulas are read field by field from the opened set rather than through a record reader.
    set.Open();
    TDataSet* ds = set.DataSet();
    for (ds->First(); !ds->Eof(); ds->Next()) {
        const RSalecutFormula f{.Id = set.IdFld->AsInteger(),
                                .Name = set.NameFld->AsString(),
                                .Expression = set.ExpressionFld->AsString(),
                                .Notex = set.NotexFld->AsString()};
        Append(f.Name, f, f.Id);
    }
    setCurrentIndex(-1);
}

void TComboBox::LoadBuyTypes() {
    LoadSet<TBuySignSet>(TLookupTable::BuyType);
}
void TComboBox::LoadSaleTypes() {
    LoadSet<TSaleSignSet>(TLookupTable::SaleType);
}

QVariant TComboBox::SelectedId() const {
    const int i = currentIndex();
    // Index -1 (nothing selected) or an index past the Id list gives NULL.
    if (i < 0 || i >= int(m_ids.size())) return QVariant();
    return m_ids[i];
}

void TComboBox::SelectById(int id) {
    // Clearing first means a missing Id leaves nothing selected; with duplicate Ids the first
    // entry wins.
    setCurrentIndex(-1);
    for (int i = 0; i < int(m_ids.size()); ++i)
        if (m_ids[i] == id) {
            setCurrentIndex(i);
            return;
        }
}

void TComboBox::SelectByVariantId(const QVariant& id) {
    setCurrentIndex(-1);
    bool ok = false;
    const int value = id.toInt(&ok);
    // The selection is already cleared, so NULL or a non-numeric variant leaves nothing selected.
    if (id.isNull() || !ok) return;
    SelectById(value);
}

bool TComboBox::Pick() {
    bool picked = false;
    const QVariant held = SelectedId();
    // The held Id positions only the supplier and customer dialogs; the others open at their
    // start.
    const std::optional<int> at = held.isNull() ? std::nullopt : std::optional<int>(held.toInt());
    auto take = [this, &picked](const auto& r) {
        SelectOrAdd(r);
        picked = true;
    };
    switch (m_table) {
    case TLookupTable::Employee:
        PickFromList<TEmployeeList>(214, std::nullopt, take);
        break;
    case TLookupTable::Supplier:
        PickFromList<TSupplierList>(105, at, take);
        break;
    case TLookupTable::Client:
        PickFromList<TClientList>(100, at, take);
        break;
    case TLookupTable::Bank:
        PickFromList<TBankList>(256, std::nullopt, take);
        break;
    case TLookupTable::ShldinItem:
        PickFromList<TShldinItemList>(285, std::nullopt, take);
        break;
    case TLookupTable::ShldoutItem:
        PickFromList<TShldoutItemList>(285, std::nullopt, take);
        break;
    case TLookupTable::IncomeItem:
        PickFromList<TIncomeItemList>(285, std::nullopt, take);
        break;
    case TLookupTable::OutlayItem:
        PickFromList<TOutlayItemList>(285, std::nullopt, take);
        break;
    default:
        // Warehouses, types, currencies, formulas and an unloaded box have no pick dialog: no
        // signal, result false.
        return false;
    }
    // The signal follows SelectOrAdd, so listeners already see the picked entry selected.
    if (picked) Q_EMIT RecordPicked();
    return picked;
}
