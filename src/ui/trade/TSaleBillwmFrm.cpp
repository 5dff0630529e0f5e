#include "ui/trade/TSaleBillwmFrm.h"

#include "core/Rights.h"
#include "core/SettingKeys.h"

TBillWindowInfo TSaleWindowKind::Info() {
    return {.Name = QStringLiteral("SaleBillwmFrm"),
            .Title = QStringLiteral("销货单"),
            .CaptionFormat = QStringLiteral("销售单 - %1"),
            .PartnerLabel = QStringLiteral("客户"),
            .PersonLabel = QStringLiteral("销售"),
            .PartnerName = QStringLiteral("lkpClient1"),
            .PersonName = QStringLiteral("lkpSaleman1"),
            .PersonButton = QStringLiteral("..."),
            .PriceHistory = QStringLiteral("历史售价信息"),
            .LayoutKey = 290,
            .CreateRight = Right::SaleCreate,
            .TaxRateKey = SettingKey::SaleTaxRate,
            .PriceOptionKey = SettingKey::SalePriceOption,
            .HouseKey = SettingKey::SaleDefaultHouse,
            .ReportGroup = 2};
}

bool TSaleBillwmFrm::Open(QWidget* owner, int id, TSaleBillwmFrm** window) {
    Operator.RequireRight(Right::SaleCreate);
    auto* frm = new TSaleBillwmFrm(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}
