#pragma once
// The print templates every new database starts with: a document form for each document's
// group and a table that prints any list for each list's group.

#include <QByteArray>
#include <QList>
#include <QString>

class TDatabase;
class TReportTemplate;

struct TDefaultTemplate {
    int GrpId;
    QString Title;
    QByteArray Xml;
};

QList<TDefaultTemplate> DefaultTemplates();

// A list of any data set d0 as a table, with the firm's name, the title and page numbers.
TReportTemplate ListTemplate(const QString& title);
// A list on a landscape page.
TReportTemplate WideListTemplate(const QString& title);
// The stock ledger: a landscape list under the goods item and warehouse of the variables
// HouseName, WareName, WarePartNo, WareBrand, WareUnit and WareCostName.
TReportTemplate StockBookTemplate();
// The account ledger: the list under the variables BankName, BeginDate and EndDate.
TReportTemplate BankBookTemplate();
// The operating profit summary: the rows d0 with the summed income, cost and profit under the
// period and sales conditions of the conditions record d1.
TReportTemplate ProfitSummaryTemplate();
// The purchase cost rate by category or by goods item (landscape): the rows d0 under the
// variables HouseName, BuymanName, SalemanName and WareClassName, closed by the window's
// totals SaleFund, TotalBuyFund and TotalCostRate.
TReportTemplate CostRateTemplate(bool byGoods);
// A document: header fields of d0 as a form, lines of d1 as a table.
TReportTemplate DocumentTemplate(const QString& title, bool withLines);

// The texts that tell a purchase bill from a sale bill.
struct TTradeBillFields {
    QString Heading;        // "销 货 单"
    QString PartnerLabel;   // "客户"
    QString PartnerField;   // field of d0: "ClientName"
    QString PersonLabel;    // "业务员"
    QString PersonField;    // "SalemanName"
    QString PartnerContact; // a line under the partner (may be empty)
    QString PartnerAddress;
    QString SignLabel;      // "客户签收:"
};
// A purchase or sale bill to hand over: the firm's header, the document header of d0, the lines
// of d1 with totals, the amount in capitals, settlement, preparer and approver.
TReportTemplate TradeBillTemplate(const QString& title, const TTradeBillFields& fields);
TReportTemplate DefaultPurchaseBill();
// The transfer and stock-count bills: header texts three to a row, the lines with colour and
// size (a count: book, counted and gain or loss), sums of quantity and amount.
TReportTemplate DefaultTransferBill();
TReportTemplate DefaultStockCountBill();
TReportTemplate DefaultSaleBill();

// Inserts DefaultTemplates() into an empty report table with Id 1, 2, ... (database creation).
void InsertDefaultTemplates(TDatabase& db);
