#include "TBuyCondition.h"

TBuyCondition::TBuyCondition() {
    xBeginDateFld = DateField("BeginDate", QStringLiteral("开始日期"));
    xEndDateFld = DateField("EndDate", QStringLiteral("截止日期"));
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
    xWareCodeFld = TextField("WareCodeX", 30, QStringLiteral("货号"));
    xWareLookIdFld = TextField("WareLookIdX", 30, QStringLiteral("助查码"));
    xWareNameFld = TextField("WareNameX", 50, QStringLiteral("品名"));
    xNoteFld = TextField("xNote", 50);
    xTopFld = IntegerField("Top");
    xOrderByDateDescFld = BooleanField("OrderByDateDesc");
    Start();
}
