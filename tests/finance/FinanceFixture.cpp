/*
 * Extends the trade fixture with a second customer and supplier, a dollar currency at rate 7, and
 * one other-receivable and one other-payable item. Sales and purchases are inserted as raw rows, a
 * header and one goods line each, into the tables TFinanceSide names for the side, so their
 * amounts are exactly those given. Receipts, payments and other receivables or payables are filled
 * as records and saved through the side's bill service. Gathering reads one document back from the
 * side's settlement set.
 */
#include "FinanceFixture.h"

#include "finance/TSettlementBill.h"
#include "finance/TShouldBill.h"
#include "trade/TBuyGathering.h"
#include "trade/TSaleGathering.h"

void FinanceTest::SetUp() {
    TradeTest::SetUp();
    if (IsSkipped()) return;
    Database.Execute(QStringLiteral("insert into client (Id, Name) values (2, '客户乙')"));
    Database.Execute(QStringLiteral("insert into supplier (Id, Name) values (2, '供应商乙')"));
    Database.Execute(QStringLiteral("insert into bizhong (Id, Name, Rate) values (2, '美元', 7)"));
    Database.Execute(QStringLiteral("insert into fn_shouldin_item (Id, Name) values (1, '押金')"));
    Database.Execute(QStringLiteral("insert into fn_shouldout_item (Id, Name) values (1, '运费')"));
}

int FinanceTest::Trade(TSide side, const QDate& day, double amount, double onTheSpot, int type, int partner,
                       double rate, const QTime& billTime) {
    const TFinanceSide& s = SideOf(side);
    // coalesce makes the first Id 1 in an empty table; each later call takes the current maximum
    // plus one.
    const int id = Scalar(QStringLiteral("select coalesce(max(Id), 0) + 1 from %1").arg(s.Trade)).toInt();
    // ShldFund and RecpFund are local, that is amount and onTheSpot times rate; the fields ending
    // in 1 stay in the document's currency. For example, 100 at rate 7 writes 700 and 100 with
    // BizhongId Dollar. Only a rate of exactly 1 picks currency 1. The account is 1 only when
    // something is paid on the spot; otherwise it is a null integer.
    Database.Execute(
        QStringLiteral("insert into %1 (Id, Code, BizDate, ClientId, HouseId, TypeId, %2, ShldFund, RecpFund, RecpBankId, "
                       "BizhongId, BizhongRate, ShldFund1, RecpFund1, Billman, BillTime) values (:Id, :Code, :BizDate, "
                       ":ClientId, 1, :TypeId, 1, :ShldFund, :RecpFund, :RecpBankId, :BizhongId, :Rate, :ShldFund1, "
                       ":RecpFund1, 'sa', :BillTime)")
            .arg(s.Trade, s.TradePerson),
        {DBParam("Id", id), DBParam("Code", QStringLiteral("T%1").arg(id)), DBParam("BizDate", QDateTime(day, QTime(0, 0))),
         DBParam("ClientId", partner), DBParam("TypeId", type), DBParam("ShldFund", amount * rate),
         DBParam("RecpFund", onTheSpot * rate),
         DBParam("RecpBankId", onTheSpot > 0 ? QVariant(1) : QVariant(QMetaType(QMetaType::Int))),
         DBParam("BizhongId", rate == 1 ? 1 : Dollar), DBParam("Rate", rate), DBParam("ShldFund1", amount),
         DBParam("RecpFund1", onTheSpot), DBParam("BillTime", QDateTime(day, billTime))});
    // Two pieces at half the local amount each, so the line's Fund equals ShldFund: 1000 at rate 1
    // gives Price 500 and Fund 1000.
    const int line = Scalar(QStringLiteral("select coalesce(max(dlId), 0) + 1 from %1").arg(s.TradeLines)).toInt();
    Database.Execute(QStringLiteral("insert into %1 (dlId, MastId, WareId, Color, [Size], Qty, Price, Fund, dlNote) "
                                    "values (:dlId, :MastId, 1, '', '', 2, :Price, :Fund, '')")
                         .arg(s.TradeLines),
                     {DBParam("dlId", line), DBParam("MastId", id), DBParam("Price", amount * rate / 2),
                      DBParam("Fund", amount * rate)});
    return id;
}

// Only the header; callers add Details, OtherFund1 or Prefund1 before Save, and the tests pass
// Sign -1 for refunds.
RSettlement FinanceTest::Settlement(const QDate& day, int partner, int sign) {
    RSettlement bill;
    bill.BizDate = QDateTime(day, QTime(0, 0));
    bill.ClientId = partner;
    bill.Sign = sign;
    bill.BankId = 1;
    bill.HandmanId = 1;
    bill.BizhongId = 1;
    bill.BizhongRate = 1;
    return bill;
}

RSettlementdl FinanceTest::Line(int documentId, double settled, double discount) {
    return RSettlementdl{.DocumentId = documentId, .dlSettledFund = settled, .dlDisFund = discount};
}

namespace {
// Codes are read and amounts computed before Validate. A Validate message returns without saving.
// A failed Save with no message still yields a non-empty text, so a caller comparing with an empty
// string sees the failure.
template <class Bill> QString SaveWith(RSettlement& bill) {
    Bill::ReadDocumentCodes(bill);
    Bill::ComputeAmounts(bill);
    QString message = Bill::Validate(bill);
    if (message.isEmpty() && !Bill::Save(bill, message) && message.isEmpty()) message = QStringLiteral("not saved");
    return message;
}
} // namespace

QString FinanceTest::Save(TSide side, RSettlement& bill) {
    return side == TSide::Receivable ? SaveWith<TReceiptBill>(bill) : SaveWith<TPaymentBill>(bill);
}

int FinanceTest::Should(TSide side, const QDate& day, double fund, int sign, int partner) {
    RShould bill;
    bill.BizDate = QDateTime(day, QTime(0, 0));
    bill.ClientId = partner;
    bill.ItemId = 1;
    bill.HandmanId = 1;
    bill.BizhongId = 1;
    bill.Fund1 = fund;
    bill.Sign = sign;
    QString message;
    // The comma operator runs ComputeAmounts first and yields Save's result.
    const bool saved = side == TSide::Receivable ? (TShldinBill::ComputeAmounts(bill), TShldinBill::Save(bill, message))
                                                 : (TShldoutBill::ComputeAmounts(bill), TShldoutBill::Save(bill, message));
    EXPECT_TRUE(saved) << message.toStdString();
    return bill.Id;
}

namespace {
// Opens the whole set and returns the first row whose Id is the document; with no match the test
// fails non-fatally and zeros come back.
template <class Set> FinanceTest::Gathered Gather(int documentId) {
    Set set;
    set.Open();
    TDataSet* ds = set.DataSet();
    for (int r = 0; r < ds->RecordCount(); ++r)
        if (ds->CellValue(r, set.IdFld->Index()).toInt() == documentId)
            return {ds->CellValue(r, set.SettledFundFld->Index()).toDouble(),
                    ds->CellValue(r, set.DiscountFundFld->Index()).toDouble(),
                    ds->CellValue(r, set.BalanceFundFld->Index()).toDouble()};
    ADD_FAILURE() << "no document " << documentId;
    return {};
}
} // namespace

FinanceTest::Gathered FinanceTest::Gathering(TSide side, int documentId) {
    return side == TSide::Receivable ? Gather<TSaleGathering>(documentId) : Gather<TBuyGathering>(documentId);
}
