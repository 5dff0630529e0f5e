/*
 * Defines the sale condition record and turns its fields into where clauses over the sale lines,
 * plus a from clause that joins only the tables a statement names. The constructor defines every
 * field before Start(). AddHeaderClauses uses only header columns of "m". AddLineClauses adds the
 * district and goods clauses, which refer to l, w and a, so the statement must be built on
 * LinesFrom() with those joins present.
 */
#include "TSaleCondition.h"
#include "core/LikePattern.h"

#include "TTradeDetails.h"

#include "documents/DocumentLists.h"

TSaleCondition::TSaleCondition() {
    AddPeriodFields();
    xClientIdFld = IntegerField("ClientId");
    xClientNameFld = TextField("ClientName", 100);
    xDistCodeFld = TextField("DistCode", 50);
    xHouseIdFld = IntegerField("HouseId");
    xHouseNameFld = TextField("HouseName", 50);
    xSalemanIdFld = IntegerField("SalemanId");
    xSalemanNameFld = TextField("SalemanName", 50);
    xTypeIdFld = IntegerField("TypeId");
    xTypeNameFld = TextField("TypeName", 50);
    xBillCodeFld = TextField("BillCode", 30);
    xBillIdFld = IntegerField("BillId");
    xWareIdFld = IntegerField("WareId");
    xWareClassIdFld = TextField("WareClassId", 50);
    AddGoodsTextFields();
    xSalemancutIfFld = BooleanField("SalemancutIf");
    // Start comes last, after every field definition.
    Start();
}

void TSaleCondition::AddHeaderClauses(TWhereBuilder& where) const {
    AddPeriod(where, QStringLiteral("m.BizDate"), xBeginDateFld, xEndDateFld);
    AddIdEquals(where, QStringLiteral("m.ClientId"), xClientIdFld);
    AddIdEquals(where, QStringLiteral("m.HouseId"), xHouseIdFld);
    AddIdEquals(where, QStringLiteral("m.SalemanId"), xSalemanIdFld);
    AddIdEquals(where, QStringLiteral("m.TypeId"), xTypeIdFld);
}

void TSaleCondition::AddLineClauses(TWhereBuilder& where) const {
    AddHeaderClauses(where);
    // The district filter compares the district's code through LikeStartsWith, with the escape
    // clause appended, and binds it as DistCode.
    if (TextSet(xDistCodeFld))
        where.Add(QStringLiteral("l.Code like :DistCode") + LikeEscape, QStringLiteral("DistCode"),
                  LikeStartsWith(xDistCodeFld->AsString()));
    TTradeDetails::AddGoodsClauses(
        where, {xNoteFld, xWareIdFld, xWareClassIdFld, xWareCodeFld, xWareLookIdFld, xWareNameFld});
}

// A null used text joins every table. Otherwise each pair is added only when Names finds either
// alias in it: a needs w, and l needs c. The left joins keep lines with no goods item or customer
// row. The inner join on saletype drops lines whose type is missing.
QString TSaleCondition::LinesFrom(const QString& used) {
    QString from = QStringLiteral("sale m inner join saledl d on m.Id=d.MastId inner join saletype t on m.TypeId=t.Id");
    if (used.isNull() || Names(used, {"w", "a"}))
        from += QStringLiteral(" left join ware w on w.Id=d.WareId left join wareclass a on a.Id=w.ClassId");
    if (used.isNull() || Names(used, {"c", "l"}))
        from += QStringLiteral(" left join client c on c.Id=m.ClientId left join districts l on l.Id=c.DistrictId");
    return from;
}
