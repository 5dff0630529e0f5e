/*
 * Builds the cost-rate-by-category report. ReadSaleFund reads the sales total, and one grouped
 * query reads the purchase amounts per category code. Each category listed by TWareCataSet then
 * gets a row whose amount sums every code that starts with its own. A final row holds the goods
 * with no category. The chosen category's code acts as a prefix filter on the rows, not on the
 * purchase query.
 */
#include "TWareClassCostRateSet.h"

#include "core/Format.h"
#include "data/TWareCataSet.h"
#include "documents/DocumentLists.h"

#include <QElapsedTimer>
#include <QSqlQuery>

TWareClassCostRateSet::TWareClassCostRateSet() {
    AddRateFields();
    WareClassIdFld = AddFieldDef<TWideStringField>(QStringLiteral("WareClassId"), QStringLiteral("类别编码"),
                                                   TFieldType::WideString, false, 50);
    WareClassPathFld = AddFieldDef<TWideStringField>(QStringLiteral("WareClassPath"), QStringLiteral("货品类别"),
                                                     TFieldType::WideString, true, 50);
    CreateDataSet();
}

double TWareClassCostRateSet::Query() {
    QElapsedTimer timer;
    timer.start();
    // Here the second Conditions argument is false for both sales and purchases, while the
    // per-goods report passes true.
    ReadSaleFund(Conditions(true, false));

    // Purchases by category code, read once; each category then sums the codes below it.
    const TWhereBuilder buys = Conditions(false, false);
    QList<std::pair<QString, double>> bought;
    // The total is reset because Query may run again on the same object.
    TotalBuyFund = 0;
    // The left join to wareclass keeps goods without a category. Their group has a null code,
    // which toString reads as an empty string.
    for (QSqlQuery q = Database.OpenQuery(
             QStringLiteral("select a.Code, sum(t.Sign*d.Qty*d.Price) from ((buydl d join buy m on d.MastId=m.Id) join "
                            "buytype t on t.Id=m.TypeId) join ware w on w.Id=d.WareId left join wareclass a on "
                            "a.Id=w.ClassId where 1=1%1 group by a.Code")
                 .arg(buys.AndText()),
             buys.Params());
         q.next();) {
        bought.append({q.value(0).toString(), q.value(1).toDouble()});
        TotalBuyFund += q.value(1).toDouble();
    }
    // The group amounts are summed unrounded, and only the total is rounded to four decimals.
    TotalBuyFund = RoundFloat(TotalBuyFund, 4);
    // Prefix match: code "01" sums "01", "0101" and "0102", so a parent row includes its children
    // and rows overlap. An empty code matches only the uncategorized group, since startsWith("")
    // would match every code.
    auto sumBelow = [&](const QString& code) {
        double sum = 0;
        for (const auto& [c, amount] : bought)
            if (code.isEmpty() ? c.isEmpty() : c.startsWith(code)) sum += amount;
        return RoundFloat(sum, 4);
    };

    TWareCataSet categories;
    categories.Load();
    const QString chosen = Where.WareClassIdFld->AsString();
    QList<RWareCata> rows;
    for (const RWareCata& c : categories.Rows())
        if (chosen.isEmpty() || c.Code.startsWith(chosen)) rows.append(c);

    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();
    for (const RWareCata& c : rows) {
        set->AppendRecord(RateValues(sumBelow(c.Code)) << c.Code << c.Path);
        // Progress gets the total category count and the number of rows done so far.
        Progress(int(rows.size()), set->RecordCount());
    }
    // This last row sums only the purchases of goods with no category. Its code is empty and its
    // path is 未归类.
    set->AppendRecord(RateValues(sumBelow({})) << QString() << QStringLiteral("未归类"));
    Finish();
    set->First();
    set->EnableControls();
    // The elapsed milliseconds are stored and also returned.
    m_lostTime = double(timer.elapsed());
    return m_lostTime;
}
