/*
 * Holds the edit's chosen record in a variant beside its text. The kind decides which pick window
 * Pick opens; a pick stores the record, shows its name and signals RecordPicked. The typed readers
 * return a blank record when another alternative or none is held. Categories and districts both
 * pick and store an RWareCata.
 */
#include "ui/base/TEdit.h"

#include "ui/masterdata/TPickerFrm.h"
#include "ui/masterdata/TTreePickFrm.h"
#include "data/TMasterLists.h"

#include <QApplication>

TEdit::TEdit(QWidget* parent) : TqyEdit(parent) {}

void TEdit::SetKind(TLookupKind kind) {
    m_kind = kind;
    // The text is left as it was; only the held record goes.
    m_record = std::monostate{};
}

void TEdit::SetCategoryRecord(const RWareCata& r) {
    m_record = r;
    setText(r.Name);
}

void TEdit::SetCategory(const QVariant& id, const QString& code, const QString& name) {
    if (id.isNull()) {
        // A NULL id empties both the text and the held record instead of storing a category.
        ClearRecord();
        return;
    }
    RWareCata r;
    r.Id = id.toInt();
    r.Code = code;
    r.Name = name;
    SetCategoryRecord(r);
}

QVariant TEdit::IdAsVariant() const {
    return std::visit(
        [](const auto& r) -> QVariant {
            // Any record alternative gives its Id; nothing held gives NULL.
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, std::monostate>)
                return QVariant();
            else
                return r.Id;
        },
        m_record);
}

void TEdit::ClearRecord() {
    clear();
    m_record = std::monostate{};
}

void TEdit::Picked(const QString& name) {
    // The text is set before the signal so listeners read the new name.
    setText(name);
    Q_EMIT RecordPicked();
}

bool TEdit::Pick() {
    switch (m_kind) {
    case TLookupKind::Ware: {
        std::optional<RWare> picked;
        // Fails when the dialog returns false or the callback never ran; the held record and text
        // stay unchanged.
        if (!PickFromList<TWareList>(219, std::nullopt, [&](const RWare& r) { picked = r; }) || !picked)
            return false;
        m_record = *picked;
        Picked(picked->Name);
        // The goods callback runs after RecordPicked has been emitted.
        if (OnWarePicked) OnWarePicked(*picked);
        return true;
    }
    case TLookupKind::Supplier: {
        const QVariant held = IdAsVariant();
        // Supplier and customer dialogs open on the held record's Id; SetKind drops records of
        // another kind, so the Id belongs to this kind.
        std::optional<int> at = held.isNull() ? std::nullopt : std::optional<int>(held.toInt());
        std::optional<RSupplier> picked;
        if (!PickFromList<TSupplierList>(105, at, [&](const RSupplier& r) { picked = r; }) || !picked)
            return false;
        m_record = *picked;
        Picked(picked->Name);
        return true;
    }
    case TLookupKind::Client: {
        const QVariant held = IdAsVariant();
        std::optional<int> at = held.isNull() ? std::nullopt : std::optional<int>(held.toInt());
        std::optional<RClient> picked;
        if (!PickFromList<TClientList>(100, at, [&](const RClient& r) { picked = r; }) || !picked)
            return false;
        m_record = *picked;
        Picked(picked->Name);
        return true;
    }
    case TLookupKind::Employee: {
        std::optional<REmployee> picked;
        if (!PickFromList<TEmployeeList>(214, std::nullopt, [&](const REmployee& r) { picked = r; }) ||
            !picked)
            return false;
        m_record = *picked;
        Picked(picked->Name);
        return true;
    }
    case TLookupKind::Category:
    case TLookupKind::District: {
        std::optional<RWareCata> picked;
        auto take = [&picked](const RWareCata& r) {
            picked = r;
            return true;
        };
        // The tree opens on the held record's code, whether it is a category or a district.
        const QString code = CategoryRecord().Code;
        QWidget* owner = window();
        // The unique_ptr deletes the tree window once exec returns.
        std::unique_ptr<TTreePickFrm> frm(m_kind == TLookupKind::Category
                                              ? TTreePickFrm::ForCategories(code, false, take, owner)
                                              : TTreePickFrm::ForDistricts(code, take, owner));
        frm->exec();
        // Closing the tree without a pick keeps the held record and text.
        if (!picked) return false;
        m_record = *picked;
        Picked(picked->Name);
        return true;
    }
    case TLookupKind::None:
        // An edit with no kind has no pick window and returns false.
        break;
    }
    return false;
}
