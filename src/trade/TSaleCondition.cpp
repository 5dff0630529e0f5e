#include "TSaleCondition.h"

TSaleCondition::TSaleCondition() {
    xBeginDateFld = DateField("BeginDate", QStringLiteral("开始日期"));
    xEndDateFld = DateField("EndDate", QStringLiteral("截止日期"));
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
    xWareCodeFld = TextField("WareCodeX", 30, QStringLiteral("货号"));
    xWareLookIdFld = TextField("WareLookIdX", 30, QStringLiteral("助查码"));
    xWareNameFld = TextField("WareNameX", 50, QStringLiteral("品名"));
    xNoteFld = TextField("xNote", 50);
    xTopFld = IntegerField("Top");
    xOrderByDateDescFld = BooleanField("OrderByDateDesc");
    xSalemancutIfFld = BooleanField("SalemancutIf");
    Start();
}
