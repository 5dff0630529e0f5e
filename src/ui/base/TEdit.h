#pragma once
// The lookup edit: a TqyEdit that may hold one chosen record of one kind beside its text
// (goods item, supplier, customer, employee, goods category or sales district), and picks
// it with the kind's pick window.

#include "ui/base/TqyEdit.h"
#include "data/MasterRecords.h"

#include <functional>
#include <variant>

enum class TLookupKind { None, Ware, Supplier, Client, Employee, Category, District };

class TEdit : public TqyEdit {
    Q_OBJECT
public:
    explicit TEdit(QWidget* parent = nullptr);

    TLookupKind Kind() const { return m_kind; }
    // Sets the kind of record the edit holds and drops the one it held.
    void SetKind(TLookupKind kind);

    // The held record, or a blank one of the kind when none is held.
    RWare WareRecord() const { return Held<RWare>(); }
    RSupplier SupplierRecord() const { return Held<RSupplier>(); }
    RClient ClientRecord() const { return Held<RClient>(); }
    REmployee EmployeeRecord() const { return Held<REmployee>(); }
    RWareCata CategoryRecord() const { return Held<RWareCata>(); }
    RDistrict DistrictRecord() const { return Held<RWareCata>(); }

    // Replace the held record with a copy. The category writer also shows the name; with the
    // other kinds the caller sets the text.
    void SetWareRecord(const RWare& r) { m_record = r; }
    void SetSupplierRecord(const RSupplier& r) { m_record = r; }
    void SetClientRecord(const RClient& r) { m_record = r; }
    void SetEmployeeRecord(const REmployee& r) { m_record = r; }
    void SetCategoryRecord(const RWareCata& r);
    void SetDistrictRecord(const RDistrict& r) { m_record = r; }
    // A category from its parts; a NULL id clears the edit.
    void SetCategory(const QVariant& id, const QString& code, const QString& name);

    bool HasRecord() const { return !std::holds_alternative<std::monostate>(m_record); }
    // The held record's Id, or NULL when none is held.
    QVariant IdAsVariant() const;
    // Empties the text and drops the held record.
    void ClearRecord();

    // Opens the kind's pick window (goods, suppliers, customers, employees: the pick dialog
    // over their list; categories and districts: the tree pick window on the held code).
    // A pick replaces the held record, shows its name and signals RecordPicked; true when
    // something was picked.
    bool Pick();

    // Raised after a goods item was picked.
    std::function<void(const RWare&)> OnWarePicked;

Q_SIGNALS:
    void RecordPicked();

private:
    template <class R> R Held() const {
        if (const R* r = std::get_if<R>(&m_record)) return *r;
        return R{};
    }
    void Picked(const QString& name);

    TLookupKind m_kind = TLookupKind::None;
    std::variant<std::monostate, RWare, RSupplier, RClient, REmployee, RWareCata> m_record;
};
