#pragma once
// Purchase or sale quantity and amount per business date or per year and month, signed by the
// type (returns subtract), in local currency.

#include "documents/TWhereBuilder.h"

#include "core/TQuerySet.h"

class TTradePeriodSums : public TQuerySet {
public:
    enum class TPeriod { Day, Month };
    explicit TTradePeriodSums(TPeriod period);

    TField *BizDateFld = nullptr, *YearXFld = nullptr, *MonthXFld = nullptr, *QtyFld, *FundFld;

protected:
    // Runs the sums over the lines of "from" with the clauses, plus the extra select columns;
    // returns the row count.
    int OpenSums(const QString& from, const TWhereBuilder& where, const QString& extraColumns = {});

private:
    TPeriod m_period;
};
