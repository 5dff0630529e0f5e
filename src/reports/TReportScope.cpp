/*
 * Default lookups behind a template's expressions: data set names match case-insensitively, a row
 * in RowOverride wins over the row stored in Rows under the data set's name, and without either
 * the data set's own RecNo is used, raised to 0 when negative.
 */
#include "TReportScope.h"

#include "core/TDataSet.h"

TDataSet* TReportScope::FindDataSet(const QString& name) const {
    for (auto it = DataSets.begin(); it != DataSets.end(); ++it)
        if (it.key().compare(name, Qt::CaseInsensitive) == 0) return it.value();
    return nullptr;
}

int TReportScope::CurrentRow(const TDataSet* dataSet) const {
    if (auto it = RowOverride.find(dataSet); it != RowOverride.end()) return it.value();
    for (auto it = DataSets.begin(); it != DataSets.end(); ++it)
        if (it.value() == dataSet) {
            auto row = Rows.find(it.key());
            return row != Rows.end() ? row.value() : std::max(0, dataSet->RecNo());
        }
    return std::max(0, dataSet->RecNo());
}

std::optional<QString> TReportScope::Variable(const QString&) const { return std::nullopt; }

std::pair<int, int> TReportScope::SumRange(const TDataSet* dataSet) const {
    if (auto it = Ranges.find(dataSet); it != Ranges.end()) return it.value();
    // With no range set SUM covers every row; a data set with RecordCount 0 gives {0, -1}, a range
    // holding no row.
    return {0, dataSet->RecordCount() - 1};
}

int TReportScope::Show1(const QString&, int) const { return 1; }
