#include "TSaleCondition.h"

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
    Start();
}

void TSaleCondition::AddHeaderClauses(TWhereBuilder& where) const {
    AddPeriod(where, QStringLiteral("m.BizDate"), xBeginDateFld, xEndDateFld);
    AddIdEquals(where, QStringLiteral("m.ClientId"), xClientIdFld);
    AddIdEquals(where, QStringLiteral("m.HouseId"), xHouseIdFld);
    AddIdEquals(where, QStringLiteral("m.SalemanId"), xSalemanIdFld);
    AddIdEquals(where, QStringLiteral("m.TypeId"), xTypeIdFld);
}
