#include "TBuyCondition.h"

TBuyCondition::TBuyCondition() {
    auto date = [this](const char* name, const QString& label) {
        return AddFieldDef<TDateTimeField>(QString::fromLatin1(name), label, TFieldType::DateTime);
    };
    auto integer = [this](const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer);
    };
    auto text = [this](const char* name, int size, const QString& label = {}) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    };
    xBeginDateFld = date("BeginDate", QStringLiteral("开始日期"));
    xEndDateFld = date("EndDate", QStringLiteral("截止日期"));
    xSupplierIdFld = integer("SupplierId");
    xSupplierNameFld = text("SupplierName", 100);
    xHouseIdFld = integer("HouseId");
    xHouseNameFld = text("HouseName", 50);
    xBuymanIdFld = integer("BuymanId");
    xBuymanNameFld = text("BuymanName", 50);
    xTypeIdFld = integer("TypeId");
    xTypeNameFld = text("TypeName", 50);
    xBillCodeFld = text("BillCode", 50);
    xBillIdFld = integer("BillId");
    xWareClassIdFld = text("WareClassId", 50);
    xWareIdFld = integer("WareId");
    xWareCodeFld = text("WareCodeX", 30, QStringLiteral("货号"));
    xWareLookIdFld = text("WareLookIdX", 30, QStringLiteral("助查码"));
    xWareNameFld = text("WareNameX", 50, QStringLiteral("品名"));
    xNoteFld = text("xNote", 50);
    xTopFld = integer("Top");
    xOrderByDateDescFld = AddFieldDef<TBooleanField>(QStringLiteral("OrderByDateDesc"), {}, TFieldType::Boolean);
    Start();
}

bool IntegerSet(const TField* field) { return !field->IsNull() && field->AsInteger() > 0; }
bool TextSet(const TField* field) { return !field->AsString().isEmpty(); }
bool ValueSet(const TField* field) { return !field->IsNull(); }
