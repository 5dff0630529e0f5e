/*
 * Builds the table for the negative-stock check. The constructor defines the goods columns and a
 * stock column. AddWares appends one row per item, with its details read from the ware table.
 * Check asks TStockBalanceQuery for the balances of the rows' items in one warehouse up to a date.
 * Keep then writes each stock figure into its row and drops every row that is not below zero. Rows
 * must be added before Check; Keep can also take balances computed elsewhere.
 */
#include "TStockCheckSet.h"

#include "StockBalances.h"

#include "core/TDatabase.h"
#include "core/TDisplaySettings.h"
#include "core/Format.h"

#include <QSqlQuery>

TStockCheckSet::TStockCheckSet() {
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    // The order of these definitions is the column order AddWares fills: WareId, the ten detail
    // columns, then StockQty.
    WareIdFld = AddFieldDef<TIntegerField>(QStringLiteral("WareId"), {}, TFieldType::Integer, false);
    WareCodeFld = text("WareCode", QStringLiteral("货号"), 30);
    WareNameFld = text("WareName", DisplaySettings.NameCaption, 100);
    WarePartNoFld = text("WarePartNo", DisplaySettings.SpecCaption, 250);
    WareBrandFld = text("WareBrand", DisplaySettings.BrandCaption, 50);
    WarePackageFld = text("WarePackage", DisplaySettings.PackageCaption, 50);
    WareUnitFld = text("WareUnit", QStringLiteral("单位"), 30);
    WareLocationFld = text("WareLocation", QStringLiteral("货位"), 50);
    WareInPriceFld = AddFieldDef<TFloatField>(QStringLiteral("WareInPrice"), QStringLiteral("入库价"), TFieldType::Float);
    WareOutPriceFld =
        AddFieldDef<TFloatField>(QStringLiteral("WareOutPrice"), QStringLiteral("出库价"), TFieldType::Float);
    WareCostIdFld = AddFieldDef<TIntegerField>(QStringLiteral("WareCostId"), {}, TFieldType::Integer, false);
    StockQtyFld = AddFieldDef<TFloatField>(QStringLiteral("StockQty"), QStringLiteral("库存"), TFieldType::Float);
    CreateDataSet();
}

void TStockCheckSet::AddWares(const QList<int>& wareIds) {
    // With no items nothing is queried, which also avoids the invalid "in ()".
    if (wareIds.isEmpty()) return;
    QStringList ids;
    for (int id : wareIds) ids << QString::number(id);
    QHash<int, QVariantList> details;
    // Location is selected as an empty literal, so the location column always reads empty.
    for (QSqlQuery q = Database.OpenQuery(QStringLiteral("select Id, Code, Name, PartNo, Brand, Package, Unit, '' as "
                                                         "Location, InPrice, OutPrice, CostId from ware where Id in (%1)")
                                              .arg(ids.join(u',')));
         q.next();) {
        QVariantList row;
        // Columns 1 to 10 are the details in the same order as the fields after WareId.
        for (int i = 1; i <= 10; ++i) row << q.value(i);
        details.insert(q.value(0).toInt(), row);
    }
    m_dataSet->DisableControls();
    for (int wareId : wareIds) {
        QVariantList row{wareId};
        // An item the ware table lacks still gets a row, with ten null details. The trailing null
        // is StockQty, which Keep fills in. For ids {7, 7, 9}, three rows are appended and two of
        // them are item 7.
        row << details.value(wareId, QVariantList(10)) << QVariant();
        m_dataSet->AppendRecord(row);
    }
    m_dataSet->EnableControls();
}

QList<int> TStockCheckSet::WareIds() const {
    QList<int> wares;
    const TDataSet* ds = m_dataSet.get();
    const int column = WareIdFld->Index();
    for (int row = 0; row < ds->RecordCount(); ++row) {
        const int id = ds->CellValue(row, column).toInt();
        // An item on several rows is sent to the balance query once, at its first position.
        if (!wares.contains(id)) wares << id;
    }
    return wares;
}

bool TStockCheckSet::Check(int houseId, const QDate& endDate) {
    TStockBalanceQuery query;
    query.HouseId = houseId;
    query.WareIds = WareIds();
    // An invalid date falls back to the server's date, not the workstation clock.
    query.EndDate = endDate.isValid() ? endDate : Database.ServerNow().date();
    return Keep(query.Run());
}

bool TStockCheckSet::Keep(const QHash<int, double>& balances) {
    TDataSet* ds = m_dataSet.get();
    ds->DisableControls();
    // Only the kept branch calls Next. The delete branch relies on Delete leaving the cursor on
    // the following row.
    for (ds->First(); !ds->Eof();) {
        // Sums of fractional quantities carry float noise: compare at a millionth.
        const double qty = RoundFloat(balances.value(WareIdFld->AsInteger()), 6);
        // An item missing from the balances reads as 0 and is dropped. A balance of -0.0000001
        // rounds to zero and is dropped too.
        if (qty >= 0) {
            ds->Delete();
        } else {
            ds->Edit();
            StockQtyFld->SetAsFloat(qty);
            ds->Post();
            ds->Next();
        }
    }
    ds->EnableControls();
    // Returns to the first kept row so a view shows the list from the top.
    ds->First();
    return ds->IsEmpty();
}
