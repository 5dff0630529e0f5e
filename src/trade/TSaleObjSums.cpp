/*
 * Day or month sale sums: OpenSums groups the condition's lines, then Profit fills the profit and
 * rate from FundFld.
 */
#include "TSaleObjSums.h"

TSaleObjSums::TSaleObjSums(TPeriod period) : TTradePeriodSums(period) { Profit.AddFields(*this); }

int TSaleObjSums::Open() {
    m_condition.PostEdits();
    TWhereBuilder where;
    m_condition.AddLineClauses(where);
    const int rows = OpenSums(TSaleCondition::LinesFrom(where.AndText()), where, TSaleProfit::Columns());
    Profit.Fill(m_dataSet.get(), FundFld);
    return rows;
}
