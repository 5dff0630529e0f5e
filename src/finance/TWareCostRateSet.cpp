/*
 * Builds the cost-rate-by-goods report. ReadSaleFund reads the sales total, and one grouped query
 * reads each goods item's purchase amount into a hash keyed by WareId. A second query then lists
 * every goods item of the chosen category subtree, and each becomes one row whose purchase amount
 * is looked up in the hash. Because rows come from the goods list, items with no purchases still
 * appear. Each record is RateValues followed by the eleven goods columns, in the order the
 * constructor adds the fields.
 */
#include "TWareCostRateSet.h"

#include "core/Format.h"
#include "core/TDisplaySettings.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSqlQuery>

TWareCostRateSet::TWareCostRateSet() {
    AddRateFields();
    const TDisplaySettings& captions = DisplaySettings;
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    // WareId has no caption. It is the first goods column and must match w.Id at position 0 of the
    // goods select.
    WareIdFld = AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer, false);
    text("WareLookId", QStringLiteral("助查码"), 30);
    text("WareCode", QStringLiteral("货号"), 30);
    text("WareName", captions.NameCaption, 40);
    text("WarePartNo", captions.SpecCaption, 200);
    text("WareBrand", captions.BrandCaption, 30);
    text("WarePackage", captions.PackageCaption, 20);
    text("WareUnit", QStringLiteral("单位"), 20);
    text("WareBarCode", QStringLiteral("条形码"), 30);
    AddFieldDef<TFloatField>(QStringLiteral("WareMinQty"), QStringLiteral("库存下限"), TFieldType::Float);
    AddFieldDef<TFloatField>(QStringLiteral("WareMaxQty"), QStringLiteral("库存上限"), TFieldType::Float);
    CreateDataSet();
}

double TWareCostRateSet::Query() {
    QElapsedTimer timer;
    timer.start();
    // With true as the second argument, both the sales and the purchase conditions carry the
    // category part as well.
    ReadSaleFund(Conditions(true, true));

    const TWhereBuilder buys = Conditions(false, true);
    QHash<int, double> bought;
    TotalBuyFund = 0;
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select d.WareId, sum(t.Sign*d.Qty*d.Price) from buy m, buydl d, "
                                                         "buytype t, ware w where m.Id=d.MastId and m.TypeId=t.Id and "
                                                         "d.WareId=w.Id%1 group by d.WareId")
                                              .arg(buys.AndText()),
                                          buys.Params());
         q.next();) {
        // Grouping by d.WareId gives one row per item, so each key is assigned once.
        bought[q.value(0).toInt()] = q.value(1).toDouble();
        TotalBuyFund += q.value(1).toDouble();
    }
    // The total is rounded to four decimals after summing the unrounded item amounts.
    TotalBuyFund = RoundFloat(TotalBuyFund, 4);

    // Every goods item of the chosen subtree, bought or not.
    TWhereBuilder goods;
    // Only the category condition applies to the goods list, not the period, which is why unbought
    // items are listed.
    AddCategory(goods);
    QSqlQuery wares = Database.OpenQuery(QStringLiteral("select w.Id, w.LookId, w.Code, w.Name, w.PartNo, w.Brand, w.Package, "
                                                        "w.Unit, w.Barcode, w.MinQty, w.MaxQty from ware w%1 order by w.Code, w.Id")
                                             .arg(goods.Text()),
                                         goods.Params());
    QList<QVariantList> rows;
    // All goods are read before the set is touched, so rows.size() can serve as Progress's total.
    while (wares.next()) {
        QVariantList row;
        // The 11 columns follow the select list, from w.Id to w.MaxQty.
        for (int c = 0; c < 11; ++c) row << wares.value(c);
        rows.append(row);
    }

    TDataSet* set = m_dataSet.get();
    set->DisableControls();
    set->EmptyDataSet();
    for (const QVariantList& ware : rows) {
        // QHash::value returns 0 for a missing key, so an item with no purchases gets a purchase
        // amount of 0.
        set->AppendRecord(RateValues(RoundFloat(bought.value(ware[0].toInt()), 4)) + ware);
        Progress(int(rows.size()), set->RecordCount());
    }
    Finish();
    set->First();
    set->EnableControls();
    m_lostTime = double(timer.elapsed());
    return m_lostTime;
}
