/*
 * Local-only operations on a record set: deleting rows, joining one field's text, and mirroring
 * writes already made in the database. None of them issues SQL. Each checks that the data set is
 * active first, and the Mirror methods find their target by a key field.
 */
#include "TRecordSet.h"

TRecordSet& SharedSet = *new TRecordSet; // lives until the process ends

void TRecordSet::DeleteCurrent() {
    if (m_dataSet->Active() && !m_dataSet->IsEmpty()) m_dataSet->Delete();
}

void TRecordSet::DeleteAll() {
    if (!m_dataSet->Active()) return;
    m_dataSet->DisableControls();
    while (m_dataSet->RecordCount() > 0) m_dataSet->Delete();
    m_dataSet->EnableControls();
}

QString TRecordSet::JoinValues(const TField* field, const QString& separator) const {
    // A closed or empty set gives an empty string without reading the field.
    if (!m_dataSet->Active() || m_dataSet->IsEmpty()) return {};
    QString out;
    const int rows = m_dataSet->RecordCount();
    for (int r = 0; r < rows; ++r) {
        // The separator goes only between values, so a single row yields just its value.
        if (r > 0) out += separator;
        out += field->FormatValue(m_dataSet->CellValue(r, field->Index()));
    }
    return out;
}

namespace {
void Assign(TDataSet* ds, const QVariantMap& values) {
    // Map keys with no matching field are skipped silently.
    for (auto it = values.begin(); it != values.end(); ++it)
        if (TField* f = ds->FindField(it.key())) f->SetValue(it.value());
}
} // namespace

void TRecordSet::MirrorInsert(const QVariantMap& values) {
    // A closed set is opened first, so an insert into a copy that was never opened still lands.
    if (!m_dataSet->Active()) m_dataSet->Open();
    m_dataSet->Append();
    Assign(m_dataSet.get(), values);
    m_dataSet->Post();
}

bool TRecordSet::MirrorUpdate(const QString& keyField, const QVariant& key, const QVariantMap& values) {
    // Returns false and changes nothing when the set is closed or no record has the key.
    if (!m_dataSet->Active() || !m_dataSet->Locate(keyField, key)) return false;
    m_dataSet->Edit();
    Assign(m_dataSet.get(), values);
    m_dataSet->Post();
    return true;
}

bool TRecordSet::MirrorDelete(const QString& keyField, const QVariant& key) {
    if (!m_dataSet->Active() || !m_dataSet->Locate(keyField, key)) return false;
    m_dataSet->Delete();
    return true;
}
