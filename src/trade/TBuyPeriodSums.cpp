/*
 * Computes purchase sums per period. The clause text goes to LinesFrom, so only the joins that the
 * clauses name are added.
 */
#include "TBuyPeriodSums.h"

int TBuyPeriodSums::Open() {
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    return OpenSums(TBuyCondition::LinesFrom(where.AndText()), where);
}
