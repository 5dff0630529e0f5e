// The pattern serves every shape of document, stated only by its traits as the later kinds will
// be: a header-only document (an other receivable) and one whose lines settle other documents
// instead of moving goods (a receipt).

#include "support/SchemaTest.h"

#include "core/Rights.h"
#include "documents/TDocumentBill.h"

#include <QSqlQuery>

namespace {

// Header-only record for fn_shouldin. ClientId 1 matches the client seeded in SetUp, and ItemId 1
// matches the item the test inserts.
struct RReceivable {
    int Id = 0;
    QString Code;
    QDateTime BizDate;
    int ClientId = 1, ItemId = 1, Sign = 1;
    double Fund1 = 0;
    QString Note, Billman, Checkman;
    QDateTime BillTime, CheckTime;
};

// Gives TDocumentBill the kind description and field mapping. Setting no LineTable or line
// statements makes the document header-only.
struct ReceivableTraits {
    using Record = RReceivable;
    static const TDocumentKind& Kind() {
        static const TDocumentKind kind{
            .HeaderTable = QStringLiteral("fn_shouldin"),
            .CodePrefix = QStringLiteral("YS"),
            .CreateRight = Right::ShldinCreate,
            .CheckRight = Right::ShldinCheck,
            .LoadHeaderSql = QStringLiteral("select * from fn_shouldin where Id=:Id"),
            .InsertHeaderSql = QStringLiteral(
                "insert into fn_shouldin(Code, BizDate, ClientId, ItemId, Fund, Fund1, Sign, Billman, BillTime, "
                "[Note], Id) values(:Code, :BizDate, :ClientId, :ItemId, :Fund1, :Fund1, :Sign, :Billman, :BillTime, "
                ":Note, :Id)"),
            .UpdateHeaderSql = QStringLiteral(
                "update fn_shouldin set Code=:Code, BizDate=:BizDate, ClientId=:ClientId, ItemId=:ItemId, "
                "Fund=:Fund1, Fund1=:Fund1, Sign=:Sign, BillTime=:BillTime, [Note]=:Note where Id=:Id and "
                "Billman=:Billman and CheckTime is null"),
        };
        // Both Fund and Fund1 are bound from :Fund1. Code, Billman, BillTime and Id are not
        // supplied by HeaderValues. The update's where clause changes only an unapproved row whose
        // Billman matches.
        return kind;
    }
    static TDBParameters HeaderValues(const RReceivable& r) {
        return {DBParam("BizDate", r.BizDate), DBParam("ClientId", r.ClientId), DBParam("ItemId", r.ItemId),
                DBParam("Fund1", r.Fund1), DBParam("Sign", r.Sign), DBParam("Note", r.Note)};
    }
    // Reads only the fields this test compares or that the pattern's Check and Delete carry, such
    // as Checkman and CheckTime.
    static void ReadHeader(RReceivable& r, const QSqlRecord& row) {
        r.Code = ReadText(row, "Code");
        r.Fund1 = row.value("Fund1").toDouble();
        r.Note = ReadText(row, "Note");
        r.Billman = ReadText(row, "Billman");
        r.BillTime = ReadDateTime(row, "BillTime");
        r.Checkman = ReadText(row, "Checkman");
        r.CheckTime = ReadDateTime(row, "CheckTime");
    }
};

using ReceivableBill = TDocumentBill<ReceivableTraits>;

// A receipt whose lines each settle part of a sale.
struct RReceiptdl {
    // dlId 0 marks a line not yet saved; the test reads back dlId greater than 0 after a save.
    int dlId = 0, MastId = 0, SaleId = 0;
    double dlRecFund = 0;
};
struct RReceipt {
    int Id = 0;
    QString Code;
    QDateTime BizDate;
    double RecFund = 0;
    QString Note, Billman, Checkman;
    QDateTime BillTime, CheckTime;
    QList<RReceiptdl> Details;
};

// The insert fixes ClientId and Sign at 1. LoadLinesSql orders by dlId, so lines return in the
// order their ids were given.
struct ReceiptTraits {
    using Record = RReceipt;
    static const TDocumentKind& Kind() {
        static const TDocumentKind kind{
            .HeaderTable = QStringLiteral("receipt"),
            .LineTable = QStringLiteral("receiptdl"),
            .CodePrefix = QStringLiteral("SK"),
            .CreateRight = Right::ReceiptCreate,
            .CheckRight = Right::ReceiptCheck,
            .LoadHeaderSql = QStringLiteral("select * from receipt where Id=:Id"),
            .LoadLinesSql = QStringLiteral("select * from receiptdl where MastId=:MastId order by dlId"),
            .InsertHeaderSql = QStringLiteral("insert into receipt(Code, BizDate, ClientId, RecFund, RecFund1, Sign, "
                                              "Billman, BillTime, [Note], Id) values(:Code, :BizDate, 1, :RecFund, "
                                              ":RecFund, 1, :Billman, :BillTime, :Note, :Id)"),
            .UpdateHeaderSql = QStringLiteral("update receipt set Code=:Code, BizDate=:BizDate, RecFund=:RecFund, "
                                              "RecFund1=:RecFund, BillTime=:BillTime, [Note]=:Note where Id=:Id and "
                                              "Billman=:Billman and CheckTime is null"),
            .InsertLineSql = QStringLiteral("insert into receiptdl(MastId, SaleId, dlRecFund, dlId) values(:MastId, "
                                            ":SaleId, :dlRecFund, :dlId)"),
            .UpdateLineSql = QStringLiteral("update receiptdl set SaleId=:SaleId, dlRecFund=:dlRecFund where "
                                            "dlId=:dlId and MastId=:MastId"),
        };
        return kind;
    }
    static TDBParameters HeaderValues(const RReceipt& r) {
        return {DBParam("BizDate", r.BizDate), DBParam("RecFund", r.RecFund), DBParam("Note", r.Note)};
    }
    // Note and the check fields are not read, so receipt tests compare only Code, RecFund and
    // lines.
    static void ReadHeader(RReceipt& r, const QSqlRecord& row) {
        r.Code = ReadText(row, "Code");
        r.RecFund = row.value("RecFund").toDouble();
        r.Billman = ReadText(row, "Billman");
    }
    // MastId and dlId appear in the line statements but not here. The update matches both, so a
    // line cannot be moved to another receipt.
    static TDBParameters LineValues(const RReceiptdl& l) {
        return {DBParam("SaleId", l.SaleId), DBParam("dlRecFund", l.dlRecFund)};
    }
    static void ReadLine(RReceiptdl& l, const QSqlRecord& row) {
        l.dlId = row.value("dlId").toInt();
        l.MastId = row.value("MastId").toInt();
        l.SaleId = row.value("SaleId").toInt();
        l.dlRecFund = row.value("dlRecFund").toDouble();
    }
};

using ReceiptBill = TDocumentBill<ReceiptTraits>;

class DocumentShapes : public SchemaTest {
protected:
    void SetUp() override {
        SchemaTest::SetUp();
        if (IsSkipped()) return;
        // Both document headers reference client 1, so every test gets it.
        Database.Execute(QStringLiteral("insert into client (Id, Name) values (1, '客户甲')"));
    }
    static int Count(const QString& table) {
        QSqlQuery q = Database.OpenQuery(QStringLiteral("select count(*) from ") + table);
        // -1 when the query gives no row, so a failed count cannot look like an empty table.
        return q.next() ? q.value(0).toInt() : -1;
    }
};

} // namespace

TEST_P(DocumentShapes, AHeaderOnlyDocumentSavesLoadsApprovesAndDeletesThroughThePattern) {
    Database.Execute(QStringLiteral("insert into fn_shouldin_item (Id, Name) values (1, '运费')"));
    RReceivable bill;
    bill.BizDate = QDateTime(QDate(2013, 9, 3), QTime(0, 0));
    bill.Fund1 = 88;
    QString message;
    ASSERT_TRUE(ReceivableBill::Save(bill, message)) << message.toStdString();
    // The first save of an empty database gets Id 1.
    EXPECT_EQ(bill.Id, 1);
    EXPECT_TRUE(bill.Code.startsWith(QStringLiteral("YS")));

    bill.Note = QStringLiteral("改了");
    ASSERT_TRUE(ReceivableBill::Save(bill, message));
    RReceivable loaded;
    loaded.Id = 1;
    ASSERT_TRUE(ReceivableBill::Load(loaded));
    EXPECT_EQ(loaded.Note, QStringLiteral("改了"));
    EXPECT_DOUBLE_EQ(loaded.Fund1, 88);

    // The first Check approves, and Delete is then refused with the shown message. The second
    // Check lets Delete succeed, so here Check reverses an approval.
    ASSERT_TRUE(ReceivableBill::Check(loaded));
    EXPECT_FALSE(ReceivableBill::Delete(loaded, message));
    EXPECT_EQ(message, QStringLiteral("单据已经被其他用户sa审核,不允许删除."));
    ASSERT_TRUE(ReceivableBill::Check(loaded));
    ASSERT_TRUE(ReceivableBill::Delete(loaded, message));
    EXPECT_EQ(Count(QStringLiteral("fn_shouldin")), 0);
}

TEST_P(DocumentShapes, SettlementLinesAreKeptChangedAndRemovedLikeGoodsLines) {
    for (int id : {1, 2, 3})
        Database.Execute(QStringLiteral("insert into sale (Id, Code, ClientId) values (%1, 'XS%1', 1)").arg(id));
    RReceipt receipt;
    receipt.BizDate = QDateTime(QDate(2013, 9, 3), QTime(0, 0));
    // Lines settle sale 1 for 10 and sale 2 for 20, matching RecFund 30.
    for (int sale : {1, 2}) receipt.Details << RReceiptdl{0, 0, sale, 10.0 * sale};
    receipt.RecFund = 30;
    QString message;
    ASSERT_TRUE(ReceiptBill::Save(receipt, message)) << message.toStdString();
    EXPECT_TRUE(receipt.Code.startsWith(QStringLiteral("SK")));
    // Saving assigns each new line a dlId, which later saves use to find and update it.
    ASSERT_GT(receipt.Details[0].dlId, 0);

    // The first line is kept and changed, the second dropped, a third added.
    const int kept = receipt.Details[0].dlId;
    receipt.Details[0].dlRecFund = 15;
    // After removal the list holds the kept line and a new one with SaleId 3. Saving must update,
    // delete and insert accordingly.
    receipt.Details.removeAt(1);
    receipt.Details << RReceiptdl{0, 0, 3, 5};
    ASSERT_TRUE(ReceiptBill::Save(receipt, message)) << message.toStdString();
    RReceipt loaded;
    loaded.Id = receipt.Id;
    ASSERT_TRUE(ReceiptBill::Load(loaded));
    ASSERT_EQ(loaded.Details.size(), 2);
    // The kept line comes first because lines load ordered by dlId, and it keeps the dlId it was
    // given.
    EXPECT_EQ(loaded.Details[0].dlId, kept);
    EXPECT_DOUBLE_EQ(loaded.Details[0].dlRecFund, 15);
    EXPECT_EQ(loaded.Details[1].SaleId, 3);

    ASSERT_TRUE(ReceiptBill::Delete(loaded, message)) << message.toStdString();
    // A sum of zero means both the header and its lines are gone; a failed count would give -1.
    EXPECT_EQ(Count(QStringLiteral("receipt")) + Count(QStringLiteral("receiptdl")), 0);
}

INSTANTIATE_DB_TEST(DocumentShapes);
