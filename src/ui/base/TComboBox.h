#pragma once
// The lookup combo box: a TqyComboBox listing a whole master table, each entry showing the
// record's name and keeping a copy of the record. Load one table with its Load operation,
// then read the selection as that table's record type.

#include "ui/base/TqyComboBox.h"
#include "data/MasterRecords.h"

#include <any>
#include <vector>

enum class TLookupTable {
    None,
    House,
    Employee,
    Supplier,
    Client,
    BuyType,
    SaleType,
    Bank,
    Bizhong,
    ShldinItem,
    ShldoutItem,
    IncomeItem,
    OutlayItem,
    SalecutFormula
};

class TComboBox : public TqyComboBox {
    Q_OBJECT
public:
    explicit TComboBox(QWidget* parent = nullptr);

    TLookupTable Table() const { return m_table; }

    // Clear the entries and list the table in its load order. Warehouses may end with the
    // entry "(全部)" (Id -1); the first entry is then selected.
    void LoadHouses(bool withAll = false);
    void LoadEmployees();
    void LoadSuppliers();
    void LoadClients();
    void LoadBuyTypes();
    void LoadSaleTypes();
    void LoadBanks();
    void LoadBizhongs();
    void LoadShldinItems();
    void LoadShldoutItems();
    void LoadIncomeItems();
    void LoadOutlayItems();
    // The commission formulas (RSalecutFormula) by Id.
    void LoadSalecutFormulas();
    // Removes every entry and its record.
    void ClearEntries();

    // A copy of the selected entry's record; a record with Id -1 when nothing is selected.
    // R is the table's record type (RHouse, REmployee, RSupplier, RClient, RTypeSign, RBank,
    // RBizhong, RFnItem).
    template <class R> R SelectedRecord() const {
        const int i = currentIndex();
        if (i >= 0 && i < int(m_records.size()))
            if (const R* r = std::any_cast<R>(&m_records[i])) return *r;
        R blank{};
        blank.Id = -1;
        return blank;
    }
    // NULL when nothing is selected, else the entry's Id.
    QVariant SelectedId() const;
    // Selects the first entry with that Id; nothing stays selected when none has it.
    void SelectById(int id);
    // Selects the first entry whose Id equals the integer the variant holds; nothing is
    // selected for NULL or a variant that is not a number.
    void SelectByVariantId(const QVariant& id);
    // Selects the entry with the record's Id, appending one for the record when there is none.
    template <class R> void SelectOrAdd(const R& record) {
        SelectById(record.Id);
        if (currentIndex() >= 0) return;
        Append(record.Name, record, record.Id);
        setCurrentIndex(count() - 1);
    }

    // Employees, suppliers, customers, accounts and the four item tables: the pick dialog over
    // the table's list (suppliers and customers positioned on the selection). A pick selects
    // (or adds) the record and signals RecordPicked. True when something was picked.
    bool Pick();

Q_SIGNALS:
    void RecordPicked();

private:
    template <class R> void Append(const QString& name, const R& record, int id) {
        m_records.emplace_back(record);
        m_ids.push_back(id);
        addItem(name);
    }
    template <class S> void LoadSet(TLookupTable table);

    TLookupTable m_table = TLookupTable::None;
    std::vector<std::any> m_records; // one per entry, in entry order
    std::vector<int> m_ids;
};
