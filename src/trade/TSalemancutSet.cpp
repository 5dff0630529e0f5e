/*
 * Defines the commission list's columns and opens it from salemancut with the salesman's and
 * formula's names joined in. Query posts any pending edits of the conditions, has TSalemancutWhere
 * add its clauses and parameters, then runs the joined statement.
 */
#include "TSalemancutSet.h"

TSalemancutSet::TSalemancutSet() {
    // text and number wrap AddField for labelled string and float columns; only some of the
    // results are kept as named fields.
    auto text = [this](const char* name, const char* label, int size) {
        return AddField<TWideStringField>(QLatin1String(name), QString::fromUtf8(label), true, size);
    };
    auto number = [this](const char* name, const char* label) {
        return AddField<TFloatField>(QLatin1String(name), QString::fromUtf8(label));
    };
    // Id and SalemanId pass false where the labelled columns pass true.
    IdFld = AddField<TIntegerField>(QStringLiteral("Id"), QStringLiteral("Id"), false);
    CodeFld = text("Code", "单号", 20);
    BizDateFld = AddField<TDateTimeField>(QStringLiteral("BizDate"), QStringLiteral("日期"));
    SalemanIdFld = AddField<TIntegerField>(QStringLiteral("SalemanId"), {}, false);
    text("SalemanName", "业务员", 50);
    number("Fundt", "总销售额");
    number("Qtyt", "总销售量");
    number("Billt", "销售单数");
    CutfundFld = number("Cutfund", "销售提成");
    text("FormulaName", "提成方案", 50);
    text("Billman", "制单人", 20);
    AddField<TDateTimeField>(QStringLiteral("BillTime"), QStringLiteral("制单时间"));
    text("Checkman", "审核人", 20);
    AddField<TDateTimeField>(QStringLiteral("CheckTime"), QStringLiteral("审核时间"));
    text("Notex", "备注", 50);
}

int TSalemancutSet::Query() {
    m_where.PostEdits();
    TWhereBuilder where;
    m_where.AddClauses(where);
    // Left joins keep a document whose salesman or formula row is missing, with a null name.
    // Ordering by BizDate and then Id gives documents of the same day a fixed order for the
    // finder's Prior and Next.
    return Open(QStringLiteral("select m.*, c.Name as SalemanName, f.Name as FormulaName  from ((salemancut m left join "
                               "employee c on c.Id=m.SalemanId)  left join salemancutformula f on f.Id=m.FormulaId) ") +
                    where.Text() + QStringLiteral(" order by m.BizDate, m.Id"),
                where.Params());
}
