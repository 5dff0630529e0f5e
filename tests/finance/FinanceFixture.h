#pragma once
// The trade test's database with what receivables and payables need besides: a receivable and
// a payable item, a second customer and supplier, a foreign currency. Sales and purchases are
// written as rows (one goods line each), so a test reads as the history it sums; receipts,
// payments and other receivables and payables go through their services. Every helper takes
// the side, so one test body runs for customers and for suppliers.

#include "TradeFixture.h"

#include "finance/FinanceRecords.h"
#include "finance/TFinanceSide.h"

#include <QDate>
#include <QTime>

class FinanceTest : public TradeTest {
protected:
    void SetUp() override;

public:
    static constexpr TSide Sides[] = {TSide::Receivable, TSide::Payable};
    static constexpr int Partner = 1, OtherPartner = 2, Dollar = 2;

    // A sale (purchase) of amount in the document's currency at the rate, of the type (1, or 2
    // for a return), with onTheSpot paid into account 1; one line of two pieces. Returns its Id.
    static int Trade(TSide side, const QDate& day, double amount, double onTheSpot = 0, int type = 1,
                     int partner = Partner, double rate = 1, const QTime& billTime = QTime(9, 0));
    // A receipt (payment) of the partner in the local currency, account 1, handled by 1.
    static RSettlement Settlement(const QDate& day, int partner = Partner, int sign = 1);
    // A settlement line of the document.
    static RSettlementdl Line(int documentId, double settled, double discount = 0);
    // Saves through the side's service with the amounts computed; returns the message (empty:
    // saved).
    static QString Save(TSide side, RSettlement& bill);
    // What the sale (purchase) settlement set shows for the document: settled by receipts
    // (payments), discount and balance, in the document's currency.
    struct Gathered {
        double settled = 0, discount = 0, balance = 0;
    };
    static Gathered Gathering(TSide side, int documentId);
    // An other receivable (payable) saved through the service; returns its Id.
    static int Should(TSide side, const QDate& day, double fund, int sign = 1, int partner = Partner);
};

// Runs the statement that follows once for customers and once for suppliers, with `side` set
// and the side named in every failure.
#define FOR_EACH_SIDE                                                                                                 \
    for (TSide side : FinanceTest::Sides)                                                                             \
        if (SCOPED_TRACE(side == TSide::Receivable ? "customers" : "suppliers"); true)
