/*
 * Shared query and column layout of the finance lists. Query posts pending condition edits, lets
 * TFinanceWhere add its clauses, appends them to the subclass's Select and opens the rows. Only
 * after that does Calculate fill the calculated columns. AddHeadFields and AddTailFields give
 * every list the same first and last columns, with the subclass's own columns in between.
 */
#include "TFinanceListSet.h"

#include "documents/DocumentLists.h"

int TFinanceListSet::Query() {
    // Edits still pending in the condition fields are posted first, so the clauses are built from
    // what the user last typed.
    m_where.PostEdits();
    TWhereBuilder where;
    m_where.AddClauses(where);
    // The clause text is appended directly after Select(), so Select must end where a where clause
    // can follow. Bound values travel separately in where.Params().
    const int rows = TRecordSet::Open(Select() + where.Text() + QStringLiteral(" order by m.BizDate, m.Id"),
                                      where.Params());
    Calculate();
    return rows;
}

// True only when the conditions name a single bill by BillId.
bool TFinanceListSet::OneDocument() const { return ValueSet(m_where.BillIdFld); }

void TFinanceListSet::AddHeadFields() {
    IdFld = Hidden(QStringLiteral("Id"), QStringLiteral("Id"));
    CodeFld = Text(QStringLiteral("Code"), QStringLiteral("单号"), 20);
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
}

void TFinanceListSet::AddTailFields() {
    HandmanIdFld = Hidden(QStringLiteral("HandmanId"));
    // Only the handman's hidden Id field is kept as a member; the name column is added without
    // one.
    Text(QStringLiteral("HandmanName"), QStringLiteral("经手人"), 30);
    BillmanFld = Text(QStringLiteral("Billman"), QStringLiteral("制单人"), 20);
    BillTimeFld = AddField<TDateTimeField>(QStringLiteral("BillTime"), QStringLiteral("制单时间"));
    CheckmanFld = Text(QStringLiteral("Checkman"), QStringLiteral("审核人"), 20);
    CheckTimeFld = AddField<TDateTimeField>(QStringLiteral("CheckTime"), QStringLiteral("审核时间"));
    NoteFld = Text(QStringLiteral("Note"), QStringLiteral("备注"), 50);
}
