#pragma once
// The numbered rights an operator may hold, in the order the administration list offers them,
// and the rights list format ",16,,55,".

#include <QList>
#include <QString>

struct TRightEntry {
    QString Text; // what the administration list shows
    int Right;    // the number the guarded functions ask for
};

// The administration list, in its order. Two entries share 55 (purchase and stock-count approval).
const QList<TRightEntry>& RightsList();

// The rights list text of the ticked entries (indexes into RightsList), in list order.
QString FormatRights(const QList<int>& tickedEntries);
// True when ",n," occurs in the rights list text.
bool RightsContain(const QString& rights, int right);

namespace Right {
// Master data
constexpr int Clients = 9;
constexpr int Suppliers = 10;
constexpr int Employees = 11;
constexpr int Houses = 12;
constexpr int WareCatas = 13;
constexpr int Wares = 14;
constexpr int OtherItems = 15;
constexpr int Banks = 52;
constexpr int Bizhongs = 63;
constexpr int Sizes = 64;
// Documents: creating and approving
constexpr int BuyCreate = 16;
constexpr int BuyCheck = 55;
constexpr int SaleCreate = 17;
constexpr int SaleCheck = 53;
constexpr int SalemancutCreate = 66;
constexpr int SalemancutCheck = 65;
constexpr int MoveCreate = 18;
constexpr int MoveCheck = 54;
constexpr int RegulateCreate = 19;
constexpr int RegulateCheck = 55; // shared with purchase approval
constexpr int ShldinCreate = 22;
constexpr int ShldinCheck = 61;
constexpr int ShldoutCreate = 23;
constexpr int ShldoutCheck = 62;
constexpr int PaymentCreate = 24;
constexpr int PaymentCheck = 56;
constexpr int ReceiptCreate = 25;
constexpr int ReceiptCheck = 57;
constexpr int IncomeCreate = 26;
constexpr int IncomeCheck = 59;
constexpr int OutlayCreate = 27;
constexpr int OutlayCheck = 60;
constexpr int BankTransferCreate = 28;
constexpr int BankTransferCheck = 58;
// Stock, reports and tools
constexpr int BuyReports = 36;
constexpr int SaleReports = 37;
constexpr int StockBook = 32;
constexpr int StockCarry = 33;
constexpr int StockList = 34;
constexpr int StockWarning = 35;
constexpr int StockSums = 40;
constexpr int SeeCostPrices = 48;
constexpr int Options = 8;
constexpr int Company = 10000;
constexpr int Operators = 100001;
constexpr int Print = 10002;
constexpr int PrintDesign = 10003;
constexpr int Export = 10004;
constexpr int BackupSettings = 10005;
constexpr int SaveGridLayout = 10006;
constexpr int ToolsMenu = 10007;
constexpr int ChooseColumns = 10008;
constexpr int ClearData = -9;
} // namespace Right
