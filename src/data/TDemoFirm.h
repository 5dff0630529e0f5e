#pragma once
// The demonstration firm: a small trading company with shops, wholesale customers and two years
// of business. It writes the rows exactly as the document services save them (keys and codes by
// maximum plus one in save order, codes by the business date's month, local amounts from the
// document currency at the document's rate, sale costs left empty) and keeps its own running
// stock, so it never sells what it does not hold, and its own account balances, so it never pays
// from an account more than it holds.

#include "DatabaseCreator.h"
#include "DemoRandom.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QList>
#include <QSet>
#include <memory>
#include <vector>

class TDemoFirm {
public:
    using Progress = std::function<void(int, int, const QString&)>;
    TDemoFirm(TDatabase& db, const DemoOptions& options, Progress progress);
    ~TDemoFirm();
    // Writes everything in one transaction. Throws Exception when documents already exist.
    // Appending writes only purchases and sales, each in its own transaction.
    void Run();

    // The tables and columns that differ between purchases and sales, receipts and payments.
    struct TradeKind;
    struct SettleKind;

private:
    struct Goods {
        int id;
        double inPrice, outPrice;
        bool coloured;
        QList<QString> sizes; // empty: the goods have no sizes
    };
    // A document still to be settled, amount in its currency, signed (returns are negative).
    struct Pending {
        int id;
        QString code;
        QDate date;
        double amount;
    };
    struct Partner {
        int id = 0;
        int currency = 0; // index into m_currencies
        int employee = 0; // salesman or buyer (employee id)
        bool walkIn = false;
        QList<Pending> pending;
        double otherAmount = 0; // other receivables / payables not yet paid, document currency
        QList<int> goods;       // suppliers: the goods they deliver (indexes into m_goods)
    };
    struct Currency {
        int id;
        double baseRate;
        int account; // the bank account that holds this currency
    };
    struct Bucket {
        QString colour, size;
        int qty;
    };
    struct HouseStock {
        QHash<int, QList<Bucket>> goods; // goods index -> colour/size quantities
        QList<int> stocked;              // goods indexes with any quantity
        QHash<int, int> position;        // goods index -> its place in stocked
    };
    struct TradeLine {
        int goods;
        QString colour, size;
        int qty;
        double price1;
    };
    struct SoldDocument {
        int house, currency;
        QList<TradeLine> lines;
    };
    struct CommissionItem {
        int saleId;
        double fund, qty;
    };
    // Master data.
    void CheckNoDocuments();
    // Appending: the master data of this seed and scale as the first fill made it, read back
    // by making it again without writing; throws Exception when the database lacks it.
    void RecallMasterData();
    void WriteCompany();
    void WriteTree(const QString& table, const QList<QPair<QString, QStringList>>& tree, QHash<QString, int>* ids);
    void WriteMasterData();
    void WriteGoods(const QHash<QString, int>& classIds);
    void WritePartners();

    // Every business day in order, with progress (the hint takes the month).
    void Days(const QString& hint);
    // One business day and the documents it brings.
    void Day(const QDate& day);
    void Purchase(const QDate& day, Partner& supplier, bool isReturn);
    void Sale(const QDate& day, int house, int customer);
    void SaleReturn(const QDate& day, int customer);
    // Writes a purchase or sale with its lines and size lines; returns its Id. Amounts follow the
    // window: local price and amount from the document currency at the rate, totals in both.
    int WriteTrade(const TradeKind& kind, const QDate& day, Partner& partner, int house, int type,
                   const QList<TradeLine>& lines, double paidShare, double* localTotal);
    // The rows of a purchase or sale when no writer was given.
    void WriteTradeRows(const TradeKind& kind, const DemoTrade& trade, int* id, QString* code);
    void Transfer(const QDate& day, int from, int to);
    void StockCount(const QDate& day, int house);
    void Settle(const SettleKind& kind, const QDate& day, Partner& partner);
    void OtherDebt(const QDate& day, bool receivable);
    void MoneyDocuments(const QDate& day);
    // Other income (into the account) or expense (out of it), in local currency.
    void CashDocument(const QDate& day, bool income, int item, int account, double amount);
    void BankTransfer(const QDate& day, int from, int to, double out, double in, bool exchange, const QString& note);
    // Before money leaves an account: when it holds less than the amount, moves money into it
    // the same day (foreign currency bought with the main account's yuan).
    void Cover(const QDate& day, int account, double amount);
    void Commissions(const QDate& day);

    // Row writing.
    void Row(const QString& table, const TDBParameters& values);
    int NextKey(const QString& table, const QString& keyColumn = QStringLiteral("Id"));
    // The header columns every document has; allocates Id and Code.
    TDBParameters Header(const QString& table, const QString& prefix, const QDate& day, int* id, QString* code,
                         const QString& note = {});
    void WriteSizeLine(const QString& table, int lineId, const QString& size, int qty);
    // Through the options' stock writer, or as rows.
    void WriteStockDocument(DemoStockDocument& doc);

    // Stock.
    void AddStock(int house, int goods, const QString& colour, const QString& size, int qty);
    // Takes up to qty from the bucket; returns what was taken.
    int TakeStock(int house, int goods, const QString& colour, const QString& size, int qty);
    // Up to count different stocked goods items with colour and size, chosen at random from the
    // house (fewer when it holds less). Nothing is taken yet.
    QList<QPair<int, Bucket>> PickStock(int house, int count);

    double Rate(int currency, const QDate& day) const;
    int Employee() { return m_rng.Pick(m_employees); }

    TDatabase& m_db;
    DemoOptions m_options;
    Progress m_progress;
    DemoRandom m_rng;
    bool m_recalling = false; // making the master data again without writing it
    QDate m_first, m_last;

    QHash<QString, std::shared_ptr<TDBCommand>> m_commands;
    QHash<QString, int> m_keys;
    QHash<QString, int> m_serials;

    QList<Goods> m_goods;
    QList<Partner> m_customers, m_suppliers;
    QList<int> m_employees, m_salesmen, m_houses;
    QList<Currency> m_currencies;
    QHash<QString, int> m_sizeIds;
    QHash<int, double> m_balances; // account id -> balance in its currency
    int m_cash = 0, m_bank = 0, m_bank2 = 0;
    QList<int> m_shouldinItems, m_shouldoutItems, m_incomeItems, m_outlayItems;
    QList<double> m_rents;
    std::vector<HouseStock> m_stock;
    QMap<int, SoldDocument> m_lastSale; // customer index -> its last sale (ordered: a return picks from it)
    QHash<int, QList<CommissionItem>> m_commission; // salesman -> sales not yet on a commission
    int m_formulaFlat = 0, m_formulaStep = 0;
};
