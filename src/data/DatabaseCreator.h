#pragma once
// Preparing a database: the schema with its fixed rows, and the demonstration firm.

#include "core/TDatabase.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <utility>

// Connects without showing a box: a failure throws Exception carrying the connection message
// ("连接时失败,提示如下: ..."). For jobs without a window (tradebook-cli, first start).
void ConnectOrThrow(TDatabase& db, const QString& connectionString, bool createFile = false);

// Creates every table, index, foreign key and fixed row (and records the schema version) in the
// connected, empty database, in one transaction. Throws Exception (core/Errors.h) with a clear Chinese
// message, changing nothing, when the database already holds tables.
void CreateDatabase(TDatabase& db);

// Rows that libraries above this one deliver with every new database (the print templates), added
// by CreateDatabase inside its transaction. The programs install them at start.
void AddCreationStep(std::function<void(TDatabase&)> step);
void ClearCreationSteps();

// The tables of the connected database, as the engine names them (the engine's own left out).
QStringList ExistingTables(TDatabase& db);

// The schema version recorded in the connected database; 0 when it has none.
int SchemaVersion(TDatabase& db);

// Brings what older versions of the program left in a connected database up to today's rules:
// goods without a cost method get weighted average (0), as new databases require.
void RepairOpenedDatabase(TDatabase& db);
// Connects to a database that passes CheckOpenedDatabase and repairs it. Throws Exception when it
// cannot connect or the database is damaged, not initialised or not this program's. For jobs without a window.
void OpenInitialisedDatabase(TDatabase& db, const QString& connectionString);

// Fills an initialised database that holds no documents with the deterministic demonstration firm.
// Throws Exception when documents exist (unless appending). Progress goes to the callback (count, position, hint).
// scale 1 gives about 10,000 goods lines, scale N about N times as many; the same seed, scale and
// end date give the same rows. The documents cover the two years that end on endDate (today when
// not valid).
//
// A purchase or sale as the demonstration firm makes it. The document services live above this
// library, so whoever links them passes a writer (DemoOptions::tradeWriter) that saves it as the
// program does and returns the new Id and code; without one the rows are written directly.
struct DemoTradeLine {
    int wareId = 0;
    QString colour, size;
    int sizeId = 0; // 0: no size line
    int qty = 0;
    double price1 = 0, price = 0, fund = 0;
};
struct DemoTrade {
    bool sale = false;
    QDate day;
    int partnerId = 0, houseId = 0, typeId = 1, taxRate = 0, personId = 0, bizhongId = 0;
    int bankId = 0; // 0: nothing settled on the spot
    double rate = 1, shldFund1 = 0, shldFund = 0, recpFund1 = 0, recpFund = 0;
    bool approve = false; // older documents have been approved by now
    QList<DemoTradeLine> lines;
};
using DemoTradeWriter = std::function<std::pair<int, QString>(const DemoTrade&)>;

// A transfer (from houseId to toHouseId) or a stock count (of houseId) as the firm makes it;
// a count line has the book and counted quantities, a transfer line only qty.
struct DemoStockLine {
    int wareId = 0;
    QString colour, size;
    int sizeId = 0; // 0: no size line
    int qty = 0, bookQty = 0, counted = 0;
    double price = 0, fund = 0;
};
struct DemoStockDocument {
    bool count = false;
    QDate day;
    int houseId = 0, toHouseId = 0, handmanId = 0;
    double fund = 0;
    bool approve = false;
    QList<DemoStockLine> lines;
};
using DemoStockWriter = std::function<std::pair<int, QString>(const DemoStockDocument&)>;

// A receipt (customer) or payment (supplier) as the firm makes it; amounts in the partner's
// currency, each line settling one sale or purchase.
struct DemoSettlementLine {
    int documentId = 0;
    QString code;
    double settled1 = 0, discount1 = 0;
};
struct DemoSettlement {
    bool customer = false;
    QDate day;
    int partnerId = 0, sign = 1, bankId = 0, handmanId = 0, bizhongId = 0;
    double rate = 1, prefund1 = 0, other1 = 0;
    bool approve = false;
    QList<DemoSettlementLine> lines;
};
using DemoSettlementWriter = std::function<std::pair<int, QString>(const DemoSettlement&)>;

// An other receivable (customer) or payable (supplier).
struct DemoShould {
    bool customer = false;
    QDate day;
    int partnerId = 0, itemId = 0, sign = 1, handmanId = 0, bizhongId = 0;
    double rate = 1, fund1 = 0;
    bool approve = false;
};
using DemoShouldWriter = std::function<std::pair<int, QString>(const DemoShould&)>;

// Other income (income) or an expense out of an account, in the local currency.
struct DemoCash {
    bool income = false;
    QDate day;
    int itemId = 0, bankId = 0, handmanId = 0, bizhongId = 0;
    double fund1 = 0;
    bool approve = false;
};
using DemoCashWriter = std::function<std::pair<int, QString>(const DemoCash&)>;

// Money moved from one account to another; an exchange puts in a different amount.
struct DemoBankTransfer {
    QDate day;
    int outId = 0, inId = 0, handmanId = 0;
    double outFund = 0, inFund = 0;
    bool exchange = false;
    QString note;
    bool approve = false;
};
using DemoBankTransferWriter = std::function<std::pair<int, QString>(const DemoBankTransfer&)>;

struct DemoOptions {
    int scale = 1;
    quint32 seed = 1;
    QDate endDate;
    // Purchases and sales go through this writer when it is set.
    DemoTradeWriter tradeWriter;
    // Transfers and stock counts go through this writer when it is set.
    DemoStockWriter stockWriter;
    // Receipts and payments, other receivables and payables go through these when set.
    DemoSettlementWriter settlementWriter;
    DemoShouldWriter shouldWriter;
    // Other income, expenses and bank transfers go through these when set.
    DemoCashWriter cashWriter;
    DemoBankTransferWriter bankTransferWriter;
    // Adds another batch of purchases and sales to a database the demonstration firm of this
    // scale already filled, each document committed on its own, so that several processes may
    // append at once. Needs a tradeWriter.
    bool append = false;
};
void FillDemoData(TDatabase& db, const DemoOptions& options,
                  const std::function<void(int, int, const QString&)>& progress = {});

// Creates the SQLite file with the schema and the demonstration data (the program's first start);
// an existing empty file is filled. Given writers, the documents go through them as
// tradebook-cli demo saves them: through Database (which must not be connected; it is closed
// again) as sa. Throws Exception when the file holds something already or cannot be created or
// filled; a file this call created is removed again, an empty one emptied.
void CreateDefaultDatabase(const QString& sqliteFile, const DemoOptions& demo = {});
