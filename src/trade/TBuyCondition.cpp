#include "TBuyCondition.h"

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
