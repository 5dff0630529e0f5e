/*
 * Holds the fixed table of desktop actions and the name lists that place them. DesktopActions
 * builds the table once, as a function-local static; FindDesktopAction scans it by name; the page
 * and strip functions return names that refer into it. Every reference and pointer handed out
 * points into these statics, which are never modified, so they stay valid for the rest of the
 * program.
 */
#include "ui/shell/TDesktopActions.h"

const QList<TDesktopAction>& DesktopActions() {
    // 39 entries. The Icon numbers go to DesktopIcon, where 1 and any number without a case give
    // the document picture. ShldinItemAction1, ShldoutItemAction1, IncomeItemAction1 and
    // OutlayItemAction1 appear in neither page list nor the strip.
    static const QList<TDesktopAction> actions = {
        {"ClientAction1", "客户", "客户资料添加、修改、删除、打印等", 8},
        {"SupplierAction1", "供应商", "供应商资料添加、修改、删除、打印等", 9},
        {"WareAction1", "货品", "货品资料添加、修改、删除、打印等", 10},
        {"EmployeeAction1", "职员", "职员资料添加、修改、删除、打印等", 11},
        {"HouseAction1", "仓库及店铺", "仓库及店铺设置", 12},
        {"BankAction1", "现金银行", "现金银行帐户设置", 13},
        {"BizhongAction1", "币种设置", "币种及默认汇率设置", 14},
        {"BuyBillAction1", "进货单", "进货单录入、查找、修改、打印等", 1},
        {"BuyReportAction1", "采购报表", "采购报表", 2},
        {"BuySumAction1", "采购汇总", "采购汇总", 4},
        {"PaymentAction1", "付款单", "付款单录入、查找、修改、打印等", 1},
        {"ShldoutBillAction1", "其他应付", "其他应付录入、查找、修改、打印等", 1},
        {"ShldoutFundAction1", "应付款汇总表", "应付款汇总表", 2},
        {"ShldoutBookAction1", "应付明细账", "应付明细账", 3},
        {"SaleBillAction1", "销货单", "销货单录入、查找、修改、打印等", 1},
        {"SaleReportAction1", "销售报表", "销售报表", 2},
        {"SaleSumAction1", "销售汇总", "", 4},
        {"ReceiptBillAction1", "收款单", "收款单录入、查找、修改、打印等", 1},
        {"ShldinBillAction1", "其他应收", "其他应收录入、查找、修改、打印等", 1},
        {"ShldinFundAction1", "应收款汇总表", "应收款汇总表", 2},
        {"ShldinBookAction1", "应收明细账", "应收明细账", 3},
        {"MoveBillAction1", "调拨", "仓库调拨单录入、查找、修改、打印等", 1},
        {"RegulateBillAction1", "盘点", "仓库盘点单录入、查找、修改、打印等", 1},
        {"StockCarryAction1", "库存结转", "库存结转产生销售成本", 0},
        {"StockReportAction1", "库存报表", "查询货品的库存数量及价格", 2},
        {"StockWarningAction1", "库存报警表", "查询超储或短缺的货品", 3},
        {"StockSumAction1", "收发存汇总表", "收发存汇总表", 4},
        {"WareBookAction1", "存货明细账", "存货明细账", 3},
        {"ShldinItemAction1", "应收项目", "", 5},
        {"ShldoutItemAction1", "应付项目", "", 0},
        {"IncomeItemAction1", "其他收入项目", "其他收入项目", 5},
        {"OutlayItemAction1", "其他支出项目", "其他支出项目", 5},
        {"OutlayBillAction1", "费用开支", "费用开支录入、查找、修改、打印等", 1},
        {"IncomeBillAction1", "其他收入", "其他收入录入、查找、修改、打印等", 1},
        {"BnkTransferAction1", "存取款单", "", 1},
        {"OutlayFindAction1", "费用查询", "", 6},
        {"BankFundAction1", "账户余额表", "", 2},
        {"BankBookAction1", "现金银行明细账", "", 3},
        {"SalemancutAction1", "销售提成", "", 7},
    };
    return actions;
}

const TDesktopAction* FindDesktopAction(const QString& name) {
    // A linear scan over the 39 entries; the first match wins, and QString comparison is
    // case-sensitive.
    for (const TDesktopAction& action : DesktopActions())
        if (action.Name == name) return &action;
    return nullptr;
}

const QStringList& DesktopPageActions(TDesktopPage page) {
    // Each page list has fourteen names, so the seven-per-row grid of TDesktopPositions fills
    // exactly two rows per page.
    static const QStringList trade = {"BuyBillAction1",     "BuyReportAction1",    "BuySumAction1",
                                      "SaleBillAction1",    "SaleReportAction1",   "SaleSumAction1",
                                      "MoveBillAction1",    "RegulateBillAction1", "StockCarryAction1",
                                      "StockReportAction1", "StockWarningAction1", "StockSumAction1",
                                      "WareBookAction1",    "SalemancutAction1"};
    static const QStringList finance = {"PaymentAction1",     "ReceiptBillAction1", "ShldinBillAction1",
                                        "ShldoutBillAction1", "IncomeBillAction1",  "OutlayBillAction1",
                                        "BnkTransferAction1", "OutlayFindAction1",  "ShldinFundAction1",
                                        "ShldinBookAction1",  "ShldoutFundAction1", "ShldoutBookAction1",
                                        "BankFundAction1",    "BankBookAction1"};
    // Any value other than Trade, not only Finance, gets the finance list.
    return page == TDesktopPage::Trade ? trade : finance;
}

const QStringList& MasterDataActions() {
    // The seven master-data names, in the same order as the first seven entries of the table.
    static const QStringList strip = {"ClientAction1", "SupplierAction1", "WareAction1",   "EmployeeAction1",
                                      "HouseAction1",  "BankAction1",     "BizhongAction1"};
    return strip;
}
