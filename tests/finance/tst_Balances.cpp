// Receivable and payable balances, period sums, summary and ledgers, worked by hand. Every test
// runs for customers and for suppliers: one implementation, the same figures.

#include "FinanceFixture.h"

#include "data/IViewList.h"
#include "finance/TBalanceCalc.h"
#include "finance/TFundSet.h"
#include "finance/TFundSummary.h"
#include "finance/TLedgerSet.h"
#include "finance/TPartnerLedger.h"
#include "finance/TSettlementBill.h"
#include "reports/DefaultTemplates.h"
#include "reports/TProjRep.h"

#include <QSqlQuery>

namespace {

class Balances : public FinanceTest {};
INSTANTIATE_DB_TEST(Balances);


// Computes every balance of the side up to the day and returns the partner's; a test below passes
// an empty QDate and expects today's balance.
double BalanceAt(TSide side, const QDate& day, int partner = FinanceTest::Partner) {
    TBalanceCalc calc(side);
    calc.Calc(day);
    return calc.Fetch(partner).Balance;
}

const QDate Mar1(2026, 3, 1), Mar31(2026, 3, 31);

// The month every summary and ledger test reads: an opening of 500 from February, then in March
// a sale of 1000 with 200 on the spot, a return of 100, other receivables +50 and -20 and a
// receipt settling 300 of the sale with 10 discount, 40 other money and an advance of 100; in
// April a sale outside the range.
struct March {
    // Kept so the ledger test can match its lines to their BillId.
    int sale = 0, receipt = 0;
};
March WriteMarch(TSide side) {
    March m;
    // With nothing paid on the spot, this February sale is the whole opening balance of 500 for
    // March.
    FinanceTest::Trade(side, QDate(2026, 2, 28), 500);
    m.sale = FinanceTest::Trade(side, QDate(2026, 3, 2), 1000, 200);
    FinanceTest::Trade(side, QDate(2026, 3, 3), 100, 0, 2);
    FinanceTest::Should(side, QDate(2026, 3, 4), 50);
    FinanceTest::Should(side, QDate(2026, 3, 4), 20, -1);
    RSettlement bill = FinanceTest::Settlement(QDate(2026, 3, 5));
    bill.Details << FinanceTest::Line(m.sale, 300, 10);
    bill.OtherFund1 = 40;
    bill.Prefund1 = 100;
    // EXPECT, since fatal assertions need a void function. The month ends at 500 + 1000 - 200 -
    // 100 + 50 - 20 - (300 + 40 + 100) - 10 = 780.
    EXPECT_EQ(FinanceTest::Save(side, bill), QString());
    m.receipt = bill.Id;
    // Dated after Mar31, so no March summary or ledger includes it.
    FinanceTest::Trade(side, QDate(2026, 4, 1), 7);
    return m;
}

TEST_P(Balances, SixKindsOfMovementAndTheSummaryOfTheMonth) {
    // Money is 200 + 300 + 40 = 540, while the 100 advance and the 10 discount are kinds of their
    // own, and other receivables are 50 - 20 = 30. The end balance 780 = 500 + 1000 - 100 - 540 +
    // 30 - 10 - 100. Row 0 is Partner and row 1 is OtherPartner.
    FOR_EACH_SIDE {
        WriteMarch(side);
        TPeriodCalc period(side);
        period.Calc(Mar1, Mar31);
        const TPeriodSums sums = period.Fetch(Partner);
        EXPECT_EQ(sums[KindTrade], 1000);
        EXPECT_EQ(sums[KindReturn], 100);
        EXPECT_EQ(sums[KindMoney], 540); // 200 on the spot, 300 settled, 40 other money
        EXPECT_EQ(sums[KindShould], 30);
        EXPECT_EQ(sums[KindDiscount], 10);
        EXPECT_EQ(sums[KindAdvance], 100);

        TFundSummary summary(side);
        const QList<TFundRow> rows = summary.Query({}, Mar1, Mar31);
        ASSERT_EQ(rows.size(), 2);
        const TFundRow& row = rows[0];
        EXPECT_EQ(row.ClientId, Partner);
        EXPECT_EQ(row.BalanceA, 500);
        EXPECT_EQ(row.BalanceFund, 780);
        EXPECT_EQ(row.Period[KindMoney], 540);
        // A partner without documents has every money cell empty, not 0.
        EXPECT_EQ(rows[1].ClientId, OtherPartner);
        EXPECT_FALSE(rows[1].BalanceA || rows[1].BalanceFund);
        for (const auto& cell : rows[1].Period) EXPECT_FALSE(cell.has_value());

        // Filters are values, not SQL: a name with a quote finds nothing and breaks nothing.
        EXPECT_EQ(summary.Query({.Name = QStringLiteral("乙")}, Mar1, Mar31).size(), 1);
        EXPECT_TRUE(summary.Query({.Name = QStringLiteral("x' or '1'='1")}, Mar1, Mar31).isEmpty());
    }
}

TEST_P(Balances, BalanceAtADayCountsThatWholeDayAndNothingAfter) {
    // The 23:59 sale counts on its day, while the next day's 00:00 sale does not. So the day
    // before is 0, the day is 100 - 30 = 70, and the next day is 70 + 1000 = 1070. OtherPartner
    // then checks the empty date against the server's today.
    FOR_EACH_SIDE {
        const QDate day(2026, 5, 10);
        const int sale = Trade(side, day, 100, 0, 1, Partner, 1, QTime(23, 59));
        RSettlement bill = Settlement(day);
        bill.Details << Line(sale, 30);
        ASSERT_EQ(Save(side, bill), QString());
        Trade(side, day.addDays(1), 1000, 0, 1, Partner, 1, QTime(0, 0));
        EXPECT_EQ(BalanceAt(side, day.addDays(-1)), 0);
        EXPECT_EQ(BalanceAt(side, day), 70);
        EXPECT_EQ(BalanceAt(side, day.addDays(1)), 1070);

        // No date: today, with today's documents and none of tomorrow's.
        const QDate today = Database.ServerNow().date();
        Trade(side, today, 5, 0, 1, OtherPartner);
        Trade(side, today.addDays(1), 50, 0, 1, OtherPartner);
        EXPECT_EQ(BalanceAt(side, {}, OtherPartner), 5);
    }
}

TEST_P(Balances, RefundRaisesTheBalanceAndSettlesAReturn) {
    // The return takes the balance to -80. The Sign -1 refund pays 80 against it plus 50 other
    // money, raising the balance by 130 to 50; the return shows settled -80 and balance 0. The
    // day's ledger holds the opening line, the return and one settlement line of 130.
    FOR_EACH_SIDE {
        const QDate day(2026, 3, 10);
        const int ret = Trade(side, day, 80, 0, 2); // a return: the partner is owed 80
        EXPECT_EQ(BalanceAt(side, day), -80);
        RSettlement refund = Settlement(day, Partner, -1);
        refund.Details << Line(ret, 80);
        refund.OtherFund1 = 50;
        ASSERT_EQ(Save(side, refund), QString());
        EXPECT_EQ(BalanceAt(side, day), 50);
        EXPECT_EQ(Gathering(side, ret).settled, -80);
        EXPECT_EQ(Gathering(side, ret).balance, 0);

        TPartnerLedger ledger(side, TPartnerLedger::TDetail::ByDocument);
        const QList<TLedgerLine> lines = ledger.Query(Partner, day, day);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1].Brief, QStringLiteral("退货"));
        EXPECT_EQ(lines[1].OutFund, 80);
        EXPECT_EQ(lines[2].Brief, SideOf(side).SettleBrief);
        EXPECT_EQ(lines[2].InFund, 130);
        EXPECT_EQ(lines[2].BalanceFund, 50);
        EXPECT_EQ(lines[2].TypeId, SideOf(side).SettleBillType);

        // Refunding one more than the return is settling it past its amount.
        RSettlement more = Settlement(day, Partner, -1);
        more.Details << Line(ret, 1);
        EXPECT_TRUE(Save(side, more).contains(QStringLiteral("超过了单据金额")));
    }
}

TEST_P(Balances, ForeignCurrencySettlementCountsLocallyAtItsOwnRate) {
    // The sale is 100 dollars at 7, which is 700 local; the receipt settles the same 100 dollars
    // at 7.2, which is 720 local. The document's own balance is 0, while the partner's local
    // balance is 700 - 720 = -20. Loading the receipt back checks the stored totals and the line's
    // currency name, amount and code.
    FOR_EACH_SIDE {
        const QDate day(2026, 3, 10);
        const int sale = Trade(side, day, 100, 0, 1, Partner, 7); // 700 local
        RSettlement bill = Settlement(day.addDays(5));
        bill.BizhongId = Dollar;
        bill.BizhongRate = 7.2;
        bill.Details << Line(sale, 100);
        ASSERT_EQ(Save(side, bill), QString());
        EXPECT_EQ(bill.SettledFund, 720);
        EXPECT_EQ(bill.SettledFund1, 100);
        // The document is settled in its own currency; the local difference stays in the balance.
        EXPECT_EQ(Gathering(side, sale).balance, 0);
        EXPECT_EQ(BalanceAt(side, day.addDays(5)), -20);

        RSettlement loaded;
        loaded.Id = bill.Id;
        ASSERT_TRUE(side == TSide::Receivable ? TReceiptBill::Load(loaded) : TPaymentBill::Load(loaded));
        EXPECT_EQ(loaded.SettledFund, 720);
        EXPECT_EQ(loaded.TotalFund1, 100);
        ASSERT_EQ(loaded.Details.size(), 1);
        EXPECT_EQ(loaded.Details[0].BizhongName, QStringLiteral("美元"));
        EXPECT_EQ(loaded.Details[0].ShldFund, 100);
        EXPECT_EQ(loaded.Details[0].DocumentCode, QStringLiteral("T%1").arg(sale));
    }
}

TEST_P(Balances, DiscountAndAnAdvanceLaterUsed) {
    // The advance alone gives Prefund 100 and balance -100. The second receipt spends it with
    // Prefund1 -100 against 100 settled and 10 discount: -100 + 110 - 100 - 10 + 100 = 0. For
    // March the advances net to 100 - 100 = 0, while money counts the 100 settled.
    FOR_EACH_SIDE {
        // An advance alone: the partner is owed it at once.
        RSettlement advance = Settlement(QDate(2026, 3, 1));
        advance.Prefund1 = 100;
        ASSERT_EQ(Save(side, advance), QString());
        TBalanceCalc calc(side);
        calc.Calc(QDate(2026, 3, 1));
        EXPECT_EQ(calc.Fetch(Partner).Prefund, 100);
        EXPECT_EQ(calc.Fetch(Partner).Balance, -100);

        // A sale of 110, settled by the advance (no money moves) with 10 allowed as discount.
        const int sale = Trade(side, QDate(2026, 3, 10), 110);
        RSettlement use = Settlement(QDate(2026, 3, 11));
        use.Prefund1 = -100;
        use.Details << Line(sale, 100, 10);
        ASSERT_EQ(Save(side, use), QString());
        EXPECT_EQ(BalanceAt(side, QDate(2026, 3, 11)), 0);
        const Gathered g = Gathering(side, sale);
        EXPECT_EQ(g.settled, 100);
        EXPECT_EQ(g.discount, 10);
        EXPECT_EQ(g.balance, 0);

        TPeriodCalc period(side);
        period.Calc(Mar1, Mar31);
        const TPeriodSums sums = period.Fetch(Partner);
        EXPECT_EQ(sums[KindAdvance], 0);
        EXPECT_EQ(sums[KindMoney], 100);
        EXPECT_EQ(sums[KindDiscount], 10);
    }
}

TEST_P(Balances, LedgerRunsItsBalanceLineByLineInOrder) {
    // Each line carries the running balance after it. The opening line is dated the day before the
    // range with type -1. The receipt line is 300 settled + 40 other + 100 advance = 440, taking
    // 1230 to 790. Its discount follows as a line of its own, 790 - 10 = 780.
    FOR_EACH_SIDE {
        const March m = WriteMarch(side);
        const TFinanceSide& s = SideOf(side);
        TPartnerLedger ledger(side, TPartnerLedger::TDetail::ByDocument);
        const QList<TLedgerLine> lines = ledger.Query(Partner, Mar1, Mar31);
        struct Expected {
            QString brief;
            // An empty optional is a line with nothing on that side.
            std::optional<double> in, out;
            double balance;
            int typeId;
        };
        const QString typeName = side == TSide::Receivable ? QStringLiteral("出货") : QStringLiteral("进货");
        const QString item = s.ShouldBrief + (side == TSide::Receivable ? QStringLiteral("押金") : QStringLiteral("运费"));
        const QList<Expected> expected{
            {QStringLiteral("结存"), {}, {}, 500, -1},
            {typeName, 1000, {}, 1500, s.TradeBillType},
            {typeName + QStringLiteral("现结"), {}, 200, 1300, s.TradeBillType},
            {QStringLiteral("退货"), {}, 100, 1200, s.TradeBillType},
            {item, 50, {}, 1250, s.ShouldBillType},
            {item, {}, 20, 1230, s.ShouldBillType},
            {s.SettleBrief, {}, 440, 790, s.SettleBillType},
            {QStringLiteral("折扣 "), {}, 10, 780, s.SettleBillType},
        };
        ASSERT_EQ(lines.size(), expected.size());
        for (int i = 0; i < lines.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(lines[i].Brief, expected[i].brief);
            EXPECT_EQ(lines[i].InFund, expected[i].in);
            EXPECT_EQ(lines[i].OutFund, expected[i].out);
            EXPECT_EQ(lines[i].BalanceFund, expected[i].balance);
            EXPECT_EQ(lines[i].TypeId, expected[i].typeId);
        }
        EXPECT_EQ(lines[0].BizDate, QDate(2026, 2, 28)); // the last day of February
        EXPECT_EQ(lines[1].BillId, m.sale);
        EXPECT_EQ(lines[6].BillId, m.receipt);
        // The ledger ends where the balance of its last day is.
        EXPECT_EQ(lines.last().BalanceFund, BalanceAt(side, Mar31));

        // By goods: the sale's line with its goods item, the on-the-spot and other lines noted.
        TPartnerLedger byGoods(side, TPartnerLedger::TDetail::ByGoods);
        const QList<TLedgerLine> goods = byGoods.Query(Partner, Mar1, Mar31);
        ASSERT_EQ(goods.size(), 8);
        EXPECT_EQ(goods[1].WareCode, QStringLiteral("W1"));
        EXPECT_EQ(goods[1].Qty, 2);
        EXPECT_EQ(goods[1].InFund, 1000);
        EXPECT_EQ(goods[2].Brief, QStringLiteral("现结"));
        EXPECT_EQ(goods[2].dlNote, typeName);
        EXPECT_EQ(goods[4].Brief, s.ShouldBrief);
        EXPECT_FALSE(goods[4].dlNote.isEmpty());
        EXPECT_EQ(goods.last().BalanceFund, 780);
    }
}

TEST_P(Balances, LedgerRoundsTheRunningBalanceAtEveryLine) {
    // The running balance is rounded to two places at every line: 10.004 shows 10.00, then 10.00 +
    // 10.004 = 20.004 shows 20.00. BalanceAt rounds only the sum 20.008, giving 20.01.
    FOR_EACH_SIDE {
        const QDate day(2026, 3, 2);
        Trade(side, day, 10.004, 0, 1, OtherPartner, 1, QTime(9, 0));
        Trade(side, day, 10.004, 0, 1, OtherPartner, 1, QTime(10, 0));
        TPartnerLedger ledger(side, TPartnerLedger::TDetail::ByDocument);
        const QList<TLedgerLine> lines = ledger.Query(OtherPartner, day, day);
        ASSERT_EQ(lines.size(), 3);
        EXPECT_EQ(lines[1].BalanceFund, 10.0);
        EXPECT_EQ(lines[2].BalanceFund, 20.0); // not 20.01, the rounded sum
        EXPECT_EQ(BalanceAt(side, day, OtherPartner), 20.01);
    }
}

// Looks the field up by name on every call; the name must be a field of the set.
template <class Set> QVariant Cell(const Set& set, int row, const char* field) {
    return set.DataSet()->CellValue(row, set.FieldByName(QString::fromLatin1(field))->Index());
}

// A template because TFundSet and TLedgerSet take the side as a template argument. The figures are
// those of WriteMarch, as in the summary test.
template <TSide S> void CheckGrids() {
    const bool customers = S == TSide::Receivable;
    TFundSet<S> summary;
    int progress = 0;
    // Keeps the last position reported; with two partners it ends at 2.
    summary.OnProgress = [&progress](int, int position) { progress = position; };
    summary.Query({}, Mar1, Mar31);
    ASSERT_EQ(summary.RecordCount(), 2);
    EXPECT_EQ(progress, 2);
    // Each movement under its own caption, in the order the side shows them.
    struct Column {
        const char* field;
        QString label;
        double value;
    };
    const QList<Column> columns =
        customers ? QList<Column>{{"BalanceA", QStringLiteral("期初金额"), 500},
                                  {"SaleFund", QStringLiteral("本期|销售"), 1000},
                                  {"ReturnFund", QStringLiteral("本期|退货"), 100},
                                  {"RecpFund", QStringLiteral("本期|收款"), 540},
                                  {"PreinFund", QStringLiteral("本期|预收"), 100},
                                  {"DisFund", QStringLiteral("本期|折扣"), 10},
                                  {"ShldinFund", QStringLiteral("本期|其他应收"), 30},
                                  {"BalanceFund", QStringLiteral("期末结余"), 780}}
                  : QList<Column>{{"BalanceA", QStringLiteral("期初结余"), 500},
                                  {"Buyfund", QStringLiteral("本期|采购"), 1000},
                                  {"Retfund", QStringLiteral("本期|退货"), 100},
                                  {"Payfund", QStringLiteral("本期|付款"), 540},
                                  {"Disfund", QStringLiteral("本期|折扣"), 10},
                                  {"PreoutFund", QStringLiteral("本期|预付"), 100},
                                  {"ShldoutFund", QStringLiteral("本期|其他应付"), 30},
                                  {"BalanceFund", QStringLiteral("期末结余"), 780}};
    // Columns are checked by position from BalanceA on, so each list's order must match the side's
    // field order.
    const int first = summary.BalanceAFld->Index();
    for (int i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(columns[i].field);
        const TField* field = summary.DataSet()->Fields()[first + i];
        EXPECT_EQ(field->FieldName, QString::fromLatin1(columns[i].field));
        EXPECT_EQ(field->DisplayLabel, columns[i].label);
        EXPECT_EQ(Cell(summary, 0, columns[i].field).toDouble(), columns[i].value);
        EXPECT_TRUE(Cell(summary, 1, columns[i].field).isNull()); // a partner without documents
    }
    // Only the customer summary has the telephone field, and the partner's name field is named per
    // side.
    EXPECT_EQ(summary.DataSet()->FindField(QStringLiteral("ClientTel")) != nullptr, customers);
    EXPECT_EQ(Cell(summary, 1, customers ? "ClientName" : "SupplierName").toString(),
              customers ? QStringLiteral("客户乙") : QStringLiteral("供应商乙"));

    // The ledgers show the computed lines as they are.
    TLedgerSet<S, TPartnerLedger::TDetail::ByDocument> book;
    book.Query(FinanceTest::Partner, Mar1, Mar31);
    // The grid is compared line by line with a direct TPartnerLedger query for the same partner
    // and range.
    const QList<TLedgerLine> lines =
        TPartnerLedger(S, TPartnerLedger::TDetail::ByDocument).Query(FinanceTest::Partner, Mar1, Mar31);
    ASSERT_EQ(book.RecordCount(), lines.size());
    for (int i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Cell(book, i, "Brief").toString(), lines[i].Brief);
        EXPECT_EQ(Cell(book, i, "BalanceFund").toDouble(), lines[i].BalanceFund);
        // A line with no InFund must show a null cell, not 0.
        EXPECT_EQ(Cell(book, i, "InFund").isNull(), !lines[i].InFund.has_value());
        EXPECT_EQ(Cell(book, i, "BillId").toInt(), lines[i].BillId);
        EXPECT_EQ(Cell(book, i, "BizDate").toDate(), lines[i].BizDate);
    }
    EXPECT_EQ(book.InFundFld->DisplayLabel, customers ? QStringLiteral("应收款|增加") : QStringLiteral("应付款|增加"));

    TLedgerSet<S, TPartnerLedger::TDetail::ByGoods> byGoods;
    byGoods.Query(FinanceTest::Partner, Mar1, Mar31);
    ASSERT_EQ(byGoods.RecordCount(), 8);
    EXPECT_EQ(Cell(byGoods, 1, "WareCode").toString(), QStringLiteral("W1"));
    EXPECT_EQ(Cell(byGoods, 1, "Qty").toDouble(), 2);
    EXPECT_EQ(Cell(byGoods, 1, "InFund").toDouble(), 1000);
    EXPECT_TRUE(Cell(byGoods, 4, "Qty").isNull()); // an other receivable (payable) has no goods
    EXPECT_EQ(Cell(byGoods, 7, "BalanceFund").toDouble(), 780);
    // The unit field's width differs by side: 30 for customers, 20 for suppliers.
    EXPECT_EQ(byGoods.FieldByName(QStringLiteral("WareUnit"))->Size(), customers ? 30 : 20);
}

TEST_P(Balances, SummaryAndLedgerGridsShowTheComputedFiguresUnderTheirCaptions) {
    // The side is known only at run time, so the branch picks the template instantiation.
    FOR_EACH_SIDE {
        WriteMarch(side);
        if (side == TSide::Receivable)
            CheckGrids<TSide::Receivable>();
        else
            CheckGrids<TSide::Payable>();
    }
}

// The summary prints through the default template of its side's group: every partner's row
// with its figures.
template <TSide S> void CheckSummaryPrint() {
    TFundSet<S> summary;
    summary.Query({}, Mar1, Mar31);
    int printedGroup = 0;
    TDataSet* printedRows = nullptr;
    // The lambda captures this function's locals by reference, so the printer in place is kept and
    // restored right after Print.
    const TListPrinter installed = ListPrinter();
    ListPrinter() = [&](int group, TDataSet* rows) {
        printedGroup = group;
        printedRows = rows;
    };
    summary.Print();
    ListPrinter() = installed;
    // Print passes its side's report group and its own data set.
    EXPECT_EQ(printedGroup, S == TSide::Receivable ? 19 : 11);
    ASSERT_EQ(printedRows, summary.DataSet());

    // The lowest report Id of that group is the template loaded; a null min, meaning no template
    // in the group, fails here.
    QSqlQuery q = Database.OpenQuery("select min(Id) from report where GrpId=:g", {DBParam("g", printedGroup)});
    ASSERT_TRUE(q.next() && !q.value(0).isNull());
    TProjRep report;
    report.Load(q.value(0).toInt());
    report.AddDataSets({printedRows});
    // The template is filled with the printed rows and prepared. Its texts, joined with spaces,
    // are searched for the title, a caption, the second partner's name and the end balance.
    const QString texts = report.Prepare().Texts().join(u' ');
    EXPECT_TRUE(texts.contains(S == TSide::Receivable ? QStringLiteral("应收汇总表") : QStringLiteral("应付汇总表")));
    for (const QString& shown : {QStringLiteral("期末结余"), S == TSide::Receivable ? QStringLiteral("客户乙") : QStringLiteral("供应商乙"),
                                 QStringLiteral("780")})
        EXPECT_TRUE(texts.contains(shown)) << shown.toStdString() << " in " << texts.toStdString();
}

TEST_P(Balances, SummaryPrintsWithTheDefaultTemplateOfItsGroup) {
    // Inserted once, before both sides run.
    InsertDefaultTemplates(Database);
    FOR_EACH_SIDE {
        WriteMarch(side);
        if (side == TSide::Receivable)
            CheckSummaryPrint<TSide::Receivable>();
        else
            CheckSummaryPrint<TSide::Payable>();
    }
}

} // namespace
