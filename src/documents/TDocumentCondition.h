#pragma once
// The base of the purchase and sale condition records: how their fields are declared, and the
// period and goods-text fields both have.

#include "core/TCustomWhere.h"

class TDocumentCondition : public TCustomWhere {
public:
    TField* xBeginDateFld = nullptr;
    TField* xEndDateFld = nullptr;
    TField* xWareCodeFld = nullptr;
    TField* xWareLookIdFld = nullptr;
    TField* xWareNameFld = nullptr;
    TField* xNoteFld = nullptr;
    TField* xTopFld = nullptr;
    TField* xOrderByDateDescFld = nullptr;

protected:
    // BeginDate and EndDate, the first fields of both records.
    void AddPeriodFields() {
        xBeginDateFld = DateField("BeginDate", QStringLiteral("开始日期"));
        xEndDateFld = DateField("EndDate", QStringLiteral("截止日期"));
    }
    // The goods code, look-up code and name, the note, Top and the date order, in this order.
    void AddGoodsTextFields() {
        xWareCodeFld = TextField("WareCodeX", 30, QStringLiteral("货号"));
        xWareLookIdFld = TextField("WareLookIdX", 30, QStringLiteral("助查码"));
        xWareNameFld = TextField("WareNameX", 50, QStringLiteral("品名"));
        xNoteFld = TextField("xNote", 50);
        xTopFld = IntegerField("Top");
        xOrderByDateDescFld = BooleanField("OrderByDateDesc");
    }

    TField* DateField(const char* name, const QString& label) {
        return AddFieldDef<TDateTimeField>(QString::fromLatin1(name), label, TFieldType::DateTime);
    }
    TField* IntegerField(const char* name) {
        return AddFieldDef<TIntegerField>(QString::fromLatin1(name), {}, TFieldType::Integer);
    }
    TField* TextField(const char* name, int size, const QString& label = {}) {
        return AddFieldDef<TWideStringField>(QString::fromLatin1(name), label, TFieldType::WideString, true, size);
    }
    TField* BooleanField(const char* name) {
        return AddFieldDef<TBooleanField>(QString::fromLatin1(name), {}, TFieldType::Boolean);
    }
};
