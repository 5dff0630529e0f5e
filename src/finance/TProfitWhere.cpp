/*
 * Defines the six condition fields of the profit summary, then calls Start once they are all in
 * place.
 */
#include "TProfitWhere.h"

TProfitWhere::TProfitWhere() {
    BeginDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("BeginDate"), QStringLiteral("开始日期"), TFieldType::DateTime);
    EndDateFld = AddFieldDef<TDateTimeField>(QStringLiteral("EndDate"), QStringLiteral("截止日期"), TFieldType::DateTime);
    ClientIdFld = AddFieldDef<TIntegerField>(QStringLiteral("ClientId"), {}, TFieldType::Integer);
    HouseIdFld = AddFieldDef<TIntegerField>(QStringLiteral("HouseId"), {}, TFieldType::Integer);
    SalemanIdFld = AddFieldDef<TIntegerField>(QStringLiteral("SalemanId"), {}, TFieldType::Integer);
    TypeIdFld = AddFieldDef<TIntegerField>(QStringLiteral("TypeId"), {}, TFieldType::Integer);
    Start();
}
