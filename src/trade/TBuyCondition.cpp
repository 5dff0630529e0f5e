/*
 * Builds the purchase condition record and turns its fields into where clauses and a from clause
 * for the purchase lists. Header clauses serve the lists over headers alone. Line clauses add the
 * goods filters for statements over LinesFrom.
 */
#include "TBuyCondition.h"

#include "TTradeDetails.h"

#include "documents/DocumentLists.h"

TBuyCondition::TBuyCondition() {
    AddPeriodFields();
    xSupplierIdFld = IntegerField("SupplierId");
    xSupplierNameFld = TextField("SupplierName", 100);
    xHouseIdFld = IntegerField("HouseId");
    xHouseNameFld = TextField("HouseName", 50);
    xBuymanIdFld = IntegerField("BuymanId");
    xBuymanNameFld = TextField("BuymanName", 50);
    xTypeIdFld = IntegerField("TypeId");
    xTypeNameFld = TextField("TypeName", 50);
    xBillCodeFld = TextField("BillCode", 50);
    xBillIdFld = IntegerField("BillId");
    xWareClassIdFld = TextField("WareClassId", 50);
    xWareIdFld = IntegerField("WareId");
    AddGoodsTextFields();
    Start();
}

void TBuyCondition::AddHeaderClauses(TWhereBuilder& where) const {
    AddPeriod(where, QStringLiteral("m.BizDate"), xBeginDateFld, xEndDateFld);
    AddIdEquals(where, QStringLiteral("m.ClientId"), xSupplierIdFld);
    AddIdEquals(where, QStringLiteral("m.HouseId"), xHouseIdFld);
    AddIdEquals(where, QStringLiteral("m.BuymanId"), xBuymanIdFld);
    AddIdEquals(where, QStringLiteral("m.TypeId"), xTypeIdFld);
}

void TBuyCondition::AddLineClauses(TWhereBuilder& where) const {
    // Line clauses include every header clause, so a statement over lines is filtered on both.
    AddHeaderClauses(where);
    TTradeDetails::AddGoodsClauses(
        where, {xNoteFld, xWareIdFld, xWareClassIdFld, xWareCodeFld, xWareLookIdFld, xWareNameFld});
}

QString TBuyCondition::LinesFrom(const QString& used) {
    QString from = QStringLiteral("buy m inner join buydl d on m.Id=d.MastId inner join buytype t on m.TypeId=t.Id");
    // A null text means the caller has not said which tables it uses, so the goods and category
    // joins are both added. Otherwise they are added only when the text names "w" or "a". They go
    // together because the category join reads w.ClassId. A sum whose text names only m, d and t
    // gets just buy, buydl and buytype.
    if (used.isNull() || Names(used, {"w", "a"}))
        from += QStringLiteral(" left join ware w on w.Id=d.WareId left join wareclass a on a.Id=w.ClassId");
    return from;
}
