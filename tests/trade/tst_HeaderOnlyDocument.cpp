// The pattern serves a kind without lines: a header-only document (an other receivable) stated
// only by its traits, as the later document kinds will be.

#include "TradeFixture.h"

#include "core/TOperator.h"
#include "documents/TDocumentBill.h"

namespace {

// These are the header fields that the receivable's statements and ReadHeader bind. There is no
// line list, since this kind has no lines.
struct RReceivable {
    int Id = 0;
    QString Code;
    QDateTime BizDate;
    int ClientId = 1, ItemId = 1, Sign = 1;
    double Fund1 = 0;
    QString Note, Billman, Checkman;
    QDateTime BillTime, CheckTime;
};

// The traits supply only a kind description, the header parameters and a header reader.
// TDocumentBill builds Save, Load, Check and Delete from these alone.
struct ReceivableTraits {
    using Record = RReceivable;
    static const TDocumentKind& Kind() {
        // The lines and sizes entries are left empty. Because the update's where clause requires
        // the same Billman and a null CheckTime, an edit by another operator or of an approved
        // document matches no row.
        static const TDocumentKind kind{
            QStringLiteral("fn_shouldin"), {}, {}, QStringLiteral("YS"), 22, 60,
            QStringLiteral("select * from fn_shouldin where Id=:Id"), {},
            QStringLiteral("insert into fn_shouldin(Code, BizDate, ClientId, ItemId, Fund, Fund1, Sign, Billman, "
                           "BillTime, [Note], Id) values(:Code, :BizDate, :ClientId, :ItemId, :Fund1, :Fund1, :Sign, "
                           ":Billman, :BillTime, :Note, :Id)"),
            QStringLiteral("update fn_shouldin set Code=:Code, BizDate=:BizDate, ClientId=:ClientId, ItemId=:ItemId, "
                           "Fund=:Fund1, Fund1=:Fund1, Sign=:Sign, BillTime=:BillTime, [Note]=:Note where Id=:Id and "
                           "Billman=:Billman and CheckTime is null"),
            {}, {}};
        return kind;
    }
    // Code, Billman, BillTime and Id appear in the statements but not here, so the pattern
    // supplies them; Fund1 also fills Fund.
    static TDBParameters HeaderValues(const RReceivable& r) {
        return {DBParam("BizDate", r.BizDate), DBParam("ClientId", r.ClientId), DBParam("ItemId", r.ItemId),
                DBParam("Fund1", r.Fund1), DBParam("Sign", r.Sign), DBParam("Note", r.Note)};
    }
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

} // namespace

using HeaderOnlyDocument = TradeTest;

TEST_P(HeaderOnlyDocument, SavesLoadsApprovesAndDeletesThroughThePattern) {
    // The referenced item row is created because the record's ItemId defaults to 1.
    Database.Execute(QStringLiteral("insert into fn_shouldin_item (Id, Name) values (1, '运费')"));
    RReceivable bill;
    bill.BizDate = QDateTime(QDate(2013, 9, 3), QTime(0, 0));
    bill.Fund1 = 88;
    QString message;
    ASSERT_TRUE(ReceivableBill::Save(bill, message)) << message.toStdString();
    EXPECT_EQ(bill.Id, 1);
    EXPECT_TRUE(bill.Code.startsWith(QStringLiteral("YS")));

    bill.Note = QStringLiteral("改了");
    ASSERT_TRUE(ReceivableBill::Save(bill, message));
    RReceivable loaded;
    loaded.Id = 1;
    ASSERT_TRUE(ReceivableBill::Load(loaded));
    EXPECT_EQ(loaded.Note, QStringLiteral("改了"));
    EXPECT_DOUBLE_EQ(loaded.Fund1, 88);

    // After approval Delete is refused even for the preparer, and a second Check withdraws the
    // approval so Delete can succeed.
    ASSERT_TRUE(ReceivableBill::Check(loaded));
    EXPECT_FALSE(ReceivableBill::Delete(loaded, message));
    EXPECT_EQ(message, QStringLiteral("单据已经被其他用户sa审核,不允许删除."));
    ASSERT_TRUE(ReceivableBill::Check(loaded));
    ASSERT_TRUE(ReceivableBill::Delete(loaded, message));
    EXPECT_EQ(Count(QStringLiteral("fn_shouldin")), 0);
}

INSTANTIATE_DB_TEST(HeaderOnlyDocument);
