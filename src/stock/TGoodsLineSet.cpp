/*
 * Builds the goods columns shared by the line grids, and moves rows into and out of them. The
 * constructor fixes the column order. GoodsValues repeats that order value by value for
 * AppendRecord, so adding or moving a column means changing both together. AppendWare fills a new
 * row from the ware table, after PostPending has saved any row still being edited.
 */
#include "TGoodsLineSet.h"

#include "core/TDatabase.h"
#include "core/TDisplaySettings.h"

#include <QSqlQuery>

TGoodsLineSet::TGoodsLineSet(int noteSize) {
    // Integer columns are added without a caption. Text columns take a caption and a maximum
    // length.
    auto integer = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer, false);
    };
    auto text = [this](const char* name, const QString& label, int size) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    dlIdFld = integer("dlId");
    MastIdFld = integer("MastId");
    WareIdFld = integer("WareId");
    WareCodeFld = text("WareCode", QStringLiteral("货号"), 50);
    WareNameFld = text("WareName", DisplaySettings.NameCaption, 100);
    WarePartNoFld = text("WarePartNo", DisplaySettings.SpecCaption, 250);
    WareBrandFld = text("WareBrand", DisplaySettings.BrandCaption, 50);
    WarePackageFld = text("WarePackage", DisplaySettings.PackageCaption, 50);
    WareUnitFld = text("WareUnit", QStringLiteral("单位"), 30);
    WareLocationFld = text("WareLocation", QStringLiteral("货位"), 50);
    WareInPriceFld = Number("WareInPrice", QStringLiteral("入库价"));
    WareOutPriceFld = Number("WareOutPrice", QStringLiteral("出库价"));
    WareCostIdFld = integer("WareCostId");
    ColorFld = text("Color", DisplaySettings.ColorCaption, 10);
    SizeFld = text("Size", DisplaySettings.SizeCaption, 10);
    QtyFld = Number("Qty", QStringLiteral("数量"));
    PriceFld = Number("Price", QStringLiteral("单价"));
    FundFld = Number("Fund", QStringLiteral("金额"));
    // Only the amount gets a fixed two-decimal display format; the other number columns show as
    // they are stored.
    FundFld->DisplayFormat = QStringLiteral("0.00");
    // The note length comes from the derived set, for example 250 for transfer lines.
    dlNoteFld = text("dlNote", QStringLiteral("备注"), noteSize);
}

TField* TGoodsLineSet::Number(const char* name, const QString& label) {
    return AddFieldDef<TFloatField>(QString::fromLatin1(name), label, TFieldType::Float);
}

void TGoodsLineSet::PostPending() const {
    TDataSet* ds = m_dataSet.get();
    // In the Browse state there is nothing to post, so the call does nothing.
    if (ds->State() == TDataSetState::Edit || ds->State() == TDataSetState::Insert) ds->Post();
}

bool TGoodsLineSet::AppendWare(int wareId) {
    QSqlQuery q = Database.OpenQuery(QStringLiteral("select Code, Name, PartNo, Brand, Package, Unit, InPrice, "
                                                    "OutPrice, CostId from ware where Id=:Id"),
                                     {DBParam(QStringLiteral("Id"), wareId)});
    // The function returns before Append when the id matches no ware row, so the grid and any
    // pending edit are left untouched.
    if (!q.next()) return false;
    PostPending();
    m_dataSet->Append();
    WareIdFld->SetValue(wareId);
    // The array follows the select list, so q.value(i) lands in the right column. The count 9 in
    // the loop must match both the array and the select list.
    TField* columns[] = {WareCodeFld,  WareNameFld,    WarePartNoFld,   WareBrandFld, WarePackageFld,
                         WareUnitFld, WareInPriceFld, WareOutPriceFld, WareCostIdFld};
    for (int i = 0; i < 9; ++i) columns[i]->SetValue(q.value(i));
    // The note starts as an empty string. The row stays in the insert state for the caller to fill
    // in quantity and price.
    dlNoteFld->SetAsString(QString());
    return true;
}

QVariantList TGoodsLineSet::GoodsValues(const TGoodsLine& l) const {
    // The tenth value is null, so WareLocation is not taken from the line record. Number values go
    // through Real before they are stored.
    return {l.dlId,          l.MastId,      l.WareId,    l.WareCode,           l.WareName,
            l.WarePartNo,    l.WareBrand,   l.WarePackage, l.WareUnit,         QVariant(),
            Real(l.WareInPrice), Real(l.WareOutPrice), l.WareCostId, l.Color, l.Size,
            Real(l.Qty),     Real(l.Price), Real(l.Fund), l.dlNote};
}
