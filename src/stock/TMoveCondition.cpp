/*
 * Defines the fields of the transfer and stock-count search records. The shared constructor adds
 * the common fields, and each kind adds its warehouse fields before calling Start.
 */
#include "TMoveCondition.h"

TStockDocCondition::TStockDocCondition() {
    HandmanIdFld = IntegerField("HandmanId");
    BeginDateFld = DateField("BeginDate", QStringLiteral("开始日期"));
    EndDateFld = DateField("EndDate", QStringLiteral("截止日期"));
    BillCodeFld = TextField("BillCode", 30);
    WareCodeFld = TextField("WareCode", 30, QStringLiteral("货号"));
    WareLookIdFld = TextField("WareLookId", 30, QStringLiteral("助查码"));
    WareNameFld = TextField("WareName", 30, QStringLiteral("品名"));
    NoteXFld = TextField("NoteX", 50);
    BillIdFld = IntegerField("BillId");
}

TMoveCondition::TMoveCondition() {
    InHouseIdFld = IntegerField("InHouseId");
    OutHouseIdFld = IntegerField("OutHouseId");
    // Start comes last, after every field of both levels exists.
    Start();
}

TReguCondition::TReguCondition() {
    HouseIdFld = IntegerField("HouseId");
    Start();
}
