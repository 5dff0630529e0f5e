/*
 * Each Set owns one data set, created in the constructor; SumOf and PostEdits work directly on it.
 */
#include "TSetBase.h"

TSetBase::TSetBase() : m_dataSet(std::make_unique<TDataSet>()) {}
TSetBase::~TSetBase() = default;

double TSetBase::SumOf(const TField* field) const {
    // A closed set sums to 0.
    if (!m_dataSet->Active()) return 0;
    double sum = 0;
    const int rows = m_dataSet->RecordCount();
    // Values that cannot convert to a number add 0.
    for (int r = 0; r < rows; ++r) sum += m_dataSet->CellValue(r, field->Index()).toDouble();
    return sum;
}

void TSetBase::PostEdits() {
    const TDataSetState s = m_dataSet->State();
    // Outside the Edit and Insert states nothing happens.
    if (s == TDataSetState::Edit || s == TDataSetState::Insert) m_dataSet->UpdateRecord();
}
