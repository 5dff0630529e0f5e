/*
 * Supplies the sale kind's texts, object names and setting keys for the shared document window,
 * adds a cost explanation item to the line grid's menu, and opens sale windows once the sale
 * create right has been checked. The cost item reads the current line's id and opens the cost
 * window on it.
 */
#include "ui/trade/TSaleBillwmFrm.h"

#include <QAction>

#include "ui/grid/TqyBillGrid.h"
#include "ui/grid/TqyPopupMenu.h"
#include "ui/stock/TCostExplainFrm.h"
#include "core/Errors.h"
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

TSaleBillwmFrm::TSaleBillwmFrm(QWidget* parent) : TTradeBillFrm(parent) {
    // The action is owned by this window and appended to the popup menu of the grid that the base
    // window built.
    CostExplainAction1 = new QAction(QStringLiteral("成本说明"), this);
    CostExplainAction1->setObjectName(QStringLiteral("CostExplainAction1"));
    DBGrid1->PopupMenuQy->AddActionItem(CostExplainAction1);
    connect(CostExplainAction1, &QAction::triggered, this, [this] {
        // An empty line set gives 0 without reading the field, so the check below covers empty
        // sets and unsaved lines alike.
        const int dlId = Lines().IsEmpty() ? 0 : Lines().FieldByName(QStringLiteral("dlId"))->AsInteger();
        if (dlId <= 0) return; // a line not saved yet has no cost
        // An EAbort from the cost window ends the action quietly; any other exception goes on to
        // the caller.
        try {
            TCostExplainFrm::Execute(this, dlId);
        } catch (const EAbort&) {
        }
    });
}

// The create right is checked before any window exists; the window is then handed to the caller
// before ShowOn, so *window is set even when false is returned.
bool TSaleBillwmFrm::Open(QWidget* owner, int id, TSaleBillwmFrm** window) {
    Operator.RequireRight(Right::SaleCreate);
    auto* frm = new TSaleBillwmFrm(owner);
    if (window) *window = frm;
    return frm->ShowOn(id);
}
