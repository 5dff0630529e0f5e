#pragma once
// The bounds every document's stored values keep, whatever its kind and whoever saves it: dates
// from 1900 to 2100, quantities, prices, rates and amounts that their columns hold exactly, no
// negative price or counted quantity. The values are read from what the save binds, by their
// column names, so a new kind is held to them without a word of its own.

#include "core/TDatabase.h"
#include "core/ValueBounds.h"

class TDocumentBounds {
public:
    // The header's values.
    void Header(const TDBParameters& values) { Check(values, QString()); }
    // The values of line row (counted from 1).
    void Line(qsizetype row, const TDBParameters& values);

    // The findings, each naming its field ("明细第 2 行的单价 -1 不能为负数"); empty when all hold.
    QString Message() const { return m_bounds.Message(); }

private:
    void Check(const TDBParameters& values, const QString& where);

    TValueBounds m_bounds;
};
