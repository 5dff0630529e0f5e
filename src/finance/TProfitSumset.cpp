/*
 * Fills an in-memory dataset with the profit summary. One aggregate query over the sale lines
 * gives the sales row; then, for other income and for expenses, a grouped sum per item is matched
 * against the full item list. Query empties the set first, so each call replaces the rows, and
 * controls stay disabled while it fills.
 */
#include "TProfitSumset.h"

#include "core/Format.h"
#include "documents/DocumentLists.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>

TProfitSumset::TProfitSumset() {
    TypeNameFld = AddFieldDef<TWideStringField>(QStringLiteral("TypeName"), QStringLiteral("类别"), TFieldType::WideString, true, 30);
    ItemNameFld = AddFieldDef<TWideStringField>(QStringLiteral("ItemName"), QStringLiteral("项目"), TFieldType::WideString, true, 30);
    FundFld = AddFieldDef<TCurrencyField>(QStringLiteral("Fund"), QStringLiteral("收入"), TFieldType::Currency);
    CostFld = AddFieldDef<TCurrencyField>(QStringLiteral("Cost"), QStringLiteral("成本"), TFieldType::Currency);
    ProfitFld = AddFieldDef<TCurrencyField>(QStringLiteral("Profit"), QStringLiteral("利润"), TFieldType::Currency);
    CreateDataSet();
}

namespace {
// Item key -> the sum of its documents' local amounts in the period.
QHash<int, double> SumsByItem(const QString& table, const QString& where) {
    QHash<int, double> sums;
    // The table name and the period text go into the statement as they are; rows without an item
    // are left out.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select ItemId, sum(Fund) from %1%2 group by ItemId").arg(table, where));
         q.next();)
        if (!q.value(0).isNull()) sums[q.value(0).toInt()] = q.value(1).toDouble();
    return sums;
}
} // namespace

double TProfitSumset::Query() {
    QElapsedTimer timer;
    timer.start();
    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();

    TWhereBuilder sales;
    AddPeriod(sales, QStringLiteral("m.BizDate"), Where.BeginDateFld, Where.EndDateFld);
    AddIdEquals(sales, QStringLiteral("m.ClientId"), Where.ClientIdFld);
    AddIdEquals(sales, QStringLiteral("m.HouseId"), Where.HouseIdFld);
    AddIdEquals(sales, QStringLiteral("m.SalemanId"), Where.SalemanIdFld);
    AddIdEquals(sales, QStringLiteral("m.TypeId"), Where.TypeIdFld);
    QSqlQuery q = Database.OpenQuery(
        QStringLiteral("select sum(t.Sign*d.Fund), sum(t.Sign*d.Cost), sum(case when d.Cost is null or d.Cost=0 then 1 "
                       "else 0 end) from sale m, saledl d, saletype t where m.Id=d.MastId and m.TypeId=t.Id%1")
            .arg(sales.AndText()),
        sales.Params());
    // An aggregate without grouping returns one row even when no line matches, and its null sums
    // then read as 0.
    q.next();
    const double revenue = RoundFloat(q.value(0).toDouble(), 4), cost = RoundFloat(q.value(1).toDouble(), 4);
    // Counts the lines whose cost is null or 0, under the same conditions as the sums.
    Uncosted = q.value(2).toInt();
    set->AppendRecord({QStringLiteral("销货"), QStringLiteral("小计"), revenue, cost, RoundFloat(revenue - cost, 4)});

    // Other income and expenses are of the period only.
    TWhereBuilder period;
    // Built separately because the sales filters do not apply here and the column has no alias.
    AddPeriod(period, QStringLiteral("BizDate"), Where.BeginDateFld, Where.EndDateFld);
    struct Part {
        QString table, typeName;
        bool income;
    };
    for (const Part& part : {Part{QStringLiteral("fn_income"), QStringLiteral("其他收入"), true},
                             Part{QStringLiteral("fn_outlay"), QStringLiteral("费用开支"), false}}) {
        const QHash<int, double> sums = SumsByItem(part.table, period.Text());
        for (QSqlQuery items = Database.OpenQuery(QStringLiteral("select Id, Name from %1_item order by Id").arg(part.table));
             items.next();) {
            const auto found = sums.constFind(items.value(0).toInt());
            // An item without documents keeps an empty amount and a profit of 0, so it is still
            // listed.
            const QVariant amount = found == sums.cend() ? QVariant() : QVariant(RoundFloat(*found, 4));
            const double profit = amount.isNull() ? 0 : (part.income ? 1 : -1) * amount.toDouble();
            // Income fills the Fund column and an expense fills the Cost column; the profit is the
            // amount or its negative.
            set->AppendRecord({part.typeName, items.value(1).toString(), part.income ? amount : QVariant(),
                               part.income ? QVariant() : amount, profit});
        }
    }
    set->First();
    set->EnableControls();
    m_lostTime = double(timer.elapsed());
    return m_lostTime;
}
